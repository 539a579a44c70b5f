Alle Bilder in einem Rutsch bearbeiten

Sie möchten die Urlaubsbilder per E-Mail verschicken? Die "Stapelbearbeitung" bringt alle Bilder der Liste auf eine neue Breite, gibt allen einen Schatten oder ändert bei allen Helligkeit, Kontrast und Farbe.

Größe und Schatten der Stapelbearbeitung lassen sich nicht rückgängig machen. Ihre eigenen Dateien bleiben aber unverändert, bis Sie speichern.
