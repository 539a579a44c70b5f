Zum Ausprobieren: die Beispielbilder

Im Ordner "Beispiele" neben dem Programm liegen Beispielbilder zum Üben, darunter ein Porträt mit roten Augen. Beim ersten Start von Korvelle beginnt der Dialog "Bild öffnen" in diesem Ordner.
