Ein Klick für bessere Farben

"Automatisch verbessern" macht flaue Bilder kräftiger und schärfer. Sie sehen das Ergebnis neben dem Original und entscheiden dann mit "OK" oder "Abbrechen".
