#include "LocaleNumbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace LocaleNumbers {

std::optional<double> ReadDecimal(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    // "1.500" is one and a half typed with a point, not fifteen hundred with a group separator.
    QLocale strict = locale;
    strict.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    QLocale point = QLocale::c();
    point.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = strict.toDouble(trimmed, &ok);
    if (!ok)
        value = point.toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString FixedTwoDecimals(double value, const QLocale& locale) {
    // Seven significant digits, as a single-precision display would keep them.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6e", value);
    double rounded = std::strtod(digits, nullptr);
    // A value that shows as zero shows without a sign.
    if (std::abs(rounded) < 0.005)
        rounded = 0;
    QLocale plain = locale;
    plain.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(rounded, 'f', 2);
}

} // namespace LocaleNumbers
