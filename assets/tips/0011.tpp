Wie früher: Schwarz-Weiß und Sepia

Unter "Farbkorrektur RGB" machen die Knöpfe "Schwarz-Weiß" und "Sepia" aus einem Farbfoto ein Bild wie aus dem alten Familienalbum.

Mit den Reglern "Rot", "Grün" und "Blau" nehmen Sie einem Bild einen Farbstich.
