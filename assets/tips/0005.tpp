Hochformatbilder richtig herum drehen

Viele Kameras speichern Hochformatbilder liegend. Ein Klick auf "Bild nach rechts drehen" oder "Bild nach links drehen" im Bedienfeld stellt sie richtig auf. "Bild umdrehen" dreht ein Bild, das auf dem Kopf steht.

Die Vorschaubilder in der Liste drehen sich gleich mit.
