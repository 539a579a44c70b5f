Störendes einfach wegschneiden

Ein Mülleimer am Bildrand, zu viel Himmel? Klicken Sie auf "Bild zuschneiden", ziehen Sie mit gedrückter Maustaste einen Rahmen um den Teil, den Sie behalten wollen, und klicken Sie auf "Zuschneiden".

"Abbrechen" lässt das Bild, wie es war.
