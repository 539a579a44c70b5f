Spielen Sie mit den Bildeffekten

Unter "weitere Bildeffekte" warten 21 Effekte, vom Mosaik über den Wirbel bis zum Fischauge. Wählen Sie einen Effekt aus der Liste und bewegen Sie den Regler "Effektstärke weniger/mehr": Die Vorschau zeigt sofort, wie Ihr Bild aussehen wird.

Alle Effekte finden Sie auch im Menü "Bildeffekte".
