Rote Augen entfernen

Blitzlicht macht oft rote Augen. Klicken Sie auf "Rote Augen entfernen", ziehen Sie mit der Maus eine Ellipse um die Augen, wählen Sie die "Augenfarbe" und klicken Sie auf den Knopf "Rote Augen entfernen".

Vergrößern Sie das Bild vorher mit dem Zoom-Regler, dann treffen Sie die Augen genauer. Eine Schritt-für-Schritt-Anleitung finden Sie unter "mehr Hilfe...".
