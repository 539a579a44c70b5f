Willkommen bei Korvelle!

Korvelle arbeitet immer mit Kopien Ihrer Bilder. Sie können also nach Herzenslust ausprobieren: Ihre eigenen Dateien ändern sich erst, wenn Sie auf "Bild speichern" oder "Bilderserie speichern" klicken.

Mit "nächster Tipp" lernen Sie in wenigen Minuten die wichtigsten Funktionen kennen.
