Die Tipps später wieder ansehen

Wenn Sie "Tipps nicht mehr anzeigen" ankreuzen, erscheinen die Tipps beim Start nicht mehr. Über das Menü "Tipps" -> "Tipps anzeigen" können Sie sie jederzeit wieder lesen.

Ausführliche Hilfe zu jeder Funktion finden Sie unter "Hilfe" -> "Hilfedatei".
