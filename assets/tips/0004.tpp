Das Bild vergrößert ansehen

Mit dem Zoom-Regler unter dem Bild vergrößern oder verkleinern Sie die Ansicht. "100 %" zeigt jedes Pixel des Bildes, "Einpassen" zeigt das ganze Bild im Fenster.

Ein vergrößertes Bild verschieben Sie, indem Sie es mit gedrückter Maustaste ziehen.
