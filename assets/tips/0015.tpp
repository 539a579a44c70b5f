Was hat die Kamera gespeichert?

Digitalkameras speichern in ihren Bildern Angaben wie Kameratyp und Aufnahmedatum. Das Menü "EXIF" -> "EXIF Daten eines Digitalkamerabildes anzeigen" blendet sie unter dem Bild ein.

In der Statuszeile ganz unten sehen Sie außerdem Format, Größe und Farbtiefe des gewählten Bildes.
