Fotos für den Fotoladen vorbereiten

Papierabzüge haben feste Seitenverhältnisse. Mit "Papierabzüge vorbereiten" wählen Sie das Format (9 x 13, 10 x 15, 13 x 18 oder 20 x 30) und die Ausrichtung und ziehen dann mit der Maus den Ausschnitt auf, den Sie auf dem Foto sehen möchten. So schneidet das Labor nichts Wichtiges mehr ab.

Ist der Ausschnitt für einen guten Abzug zu klein, sagt Korvelle Ihnen das, bevor es zuschneidet.
