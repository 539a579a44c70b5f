Fotos zu Hause drucken

Der Knopf "Drucken" druckt alle Bilder oder nur die ausgewählten als Fotos in 9 x 13, 10 x 15, 13 x 18, DIN A4 oder DIN A5 – oder eine Übersicht mit kleinen Vorschaubildern, ideal zum Aussuchen.

Vor dem Druck sehen Sie jede Seite in der Vorschau.
