Einen ganzen Ordner auf einmal öffnen

Mit "Bilderserie öffnen" holen Sie alle Bilder eines Ordners in die Liste am linken Rand. Wählen Sie dazu im Dialog irgendein Bild des Ordners aus – Korvelle öffnet dann alle JPEG-, TIFF-, BMP- und GIF-Bilder, die darin liegen.

Ein einzelnes Bild öffnen Sie mit "Bild öffnen".
