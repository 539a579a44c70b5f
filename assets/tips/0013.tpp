Speichern im gewohnten Format

"Bilderserie speichern" schreibt alle Bilder in einen Ordner Ihrer Wahl, jedes unter seinem Namen und in seinem Format: Ein TIFF-Bild bleibt ein TIFF-Bild, ein GIF-Bild ein GIF-Bild.

Wählen Sie einen neuen Ordner, dann bleiben Ihre Originale erhalten.
