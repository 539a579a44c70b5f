// Decimal numbers as the user types and reads them: in the user's locale (tests pin German, so
// "0,75"), with a point accepted as well.
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace LocaleNumbers {

// The number a field holds, blanks around it ignored: the locale's format without group
// separators, or else a plain number with a decimal point. Nothing when neither reads.
std::optional<double> ReadDecimal(const QString& text, const QLocale& locale = QLocale());

// Fixed point with two decimals, rounded to at most 7 significant digits first, in the locale's
// format without group separators ("10,00", "254,00").
QString FixedTwoDecimals(double value, const QLocale& locale = QLocale());

} // namespace LocaleNumbers
