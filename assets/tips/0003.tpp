Jeder Schritt lässt sich rückgängig machen

Hat Ihnen eine Bearbeitung nicht gefallen? Klicken Sie im Bedienfeld rechts auf "Bearbeitung rückgängig" oder drücken Sie Strg+Z. Das geht Schritt für Schritt zurück bis zum Bild, wie Sie es geöffnet haben.

Gut zu wissen: Das Rückgängigmachen gilt für das gerade gewählte Bild. Sobald Sie ein anderes Bild in der Liste anklicken, beginnt es von vorn.
