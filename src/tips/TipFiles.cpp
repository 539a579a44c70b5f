#include "TipFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace TipFiles {
namespace {

// A tip is a few lines; a larger file is no tip, and reading all of it would only stall the dialog.
constexpr qint64 kLongestTip = 64 * 1024;

QString Decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252");
    return windows.isValid() ? QString(windows.decode(bytes)) : QString::fromLatin1(bytes);
}

} // namespace

QString TipFileName(const QString& programFolder, int number) {
    return programFolder + QStringLiteral("tips/") +
           QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')) + QStringLiteral(".tpp");
}

std::optional<QStringList> ReadTip(const QString& file) {
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = Decode(in.read(kLongestTip));
    if (in.error() != QFileDevice::NoError)
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The line break that ends the last line opens no further line.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace TipFiles
