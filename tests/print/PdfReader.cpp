/*
 * Runs the poppler command-line tools as child processes and parses their text output. pdfinfo
 * supplies the page count and the first page's size, and pdfimages -list supplies the placed
 * images with their pixel sizes and resolutions. pdftotext supplies the text, and pdftoppm renders
 * one page at 96 dpi. Every tool goes through Run, which either returns standard output or throws
 * std::runtime_error, so a caller gets parsed results or an exception. ColouredAreas uses no tool:
 * it flood-fills the strongly coloured pixels of a rendered page into sorted bounding boxes.
 */
#include "PdfReader.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace PdfReader {
namespace {

// Waits at most 60000 ms. A timeout, a crash or a non-zero exit throws std::runtime_error carrying
// the command line and the tool's standard error, so no caller parses a failed run.
QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 %2 failed: %3")
                                     .arg(program, arguments.join(QLatin1Char(' ')),
                                          QString::fromLocal8Bit(process.readAllStandardError()))
                                     .toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The field name starts a multiline pattern, so a pdfinfo line such as "Pages: 2" yields 2. A
// missing field yields an empty string, which PageCount reads as 0.
QString InfoField(const QString& pdf, const QString& field) {
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field),
                                  QRegularExpression::MultilineOption);
    return line.match(Run(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

// A pixel counts as coloured when its strongest and weakest channels differ by more than 60. Red
// 220, 0, 0 differs by 220, while grey, black and white differ by 0.
bool Coloured(QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return std::max({r, g, b}) - std::min({r, g, b}) > 60;
}

} // namespace

int PageCount(const QString& pdf) {
    return InfoField(pdf, QStringLiteral("Pages")).toInt();
}

QSizeF PageSizePoints(const QString& pdf) {
    // A field such as "595.28 x 841.89 pts (A4)" gives a width of 595.28 and a height of 841.89.
    // Without a match, both come out as 0.
    const QRegularExpression size(QStringLiteral("([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch match = size.match(InfoField(pdf, QStringLiteral("Page size")));
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

QList<Picture> Pictures(const QString& pdf) {
    QList<Picture> pictures;
    const QStringList lines =
        Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    for (const QString& line : lines.mid(2)) {
        // Skipping two lines drops the header and its rule. The object ID takes two columns, so
        // x-ppi is field 12 and y-ppi field 13.
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        // Short lines, such as the empty last one, and rows whose type is not image are skipped.
        if (fields.size() < 14 || fields[2] != QLatin1String("image"))
            continue;
        pictures.append({fields[0].toInt(), fields[3].toInt(), fields[4].toInt(), fields[12].toDouble(),
                         fields[13].toDouble()});
    }
    return pictures;
}

QString Text(const QString& pdf, int page) {
    QStringList arguments = {QStringLiteral("-layout")};
    // Without -f and -l, pdftotext reads every page. The final "-" sends the text to standard
    // output.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    return Run(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
}

QImage RenderPage(const QString& pdf, int page) {
    // The directory and the PNG inside it are removed when the function returns, which is after
    // the image has been loaded.
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    // -singlefile names the output base.png, without a page number.
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"),
                                     QString::number(page), QStringLiteral("-l"), QString::number(page),
                                     QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QList<QRect> ColouredAreas(const QImage& page) {
    // Flood-fills each coloured area once; a picture is one connected area.
    std::vector<bool> seen(size_t(page.width()) * size_t(page.height()), false);
    // The indices are computed in size_t, so width times height cannot overflow int on a large
    // page.
    const auto visited = [&](QPoint p) { return seen[size_t(p.y()) * size_t(page.width()) + size_t(p.x())]; };
    const auto visit = [&](QPoint p) { seen[size_t(p.y()) * size_t(page.width()) + size_t(p.x())] = true; };
    QList<QRect> areas;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (visited(QPoint(x, y)) || !Coloured(page.pixel(x, y)))
                continue;
            QRect box(x, y, 1, 1);
            // An explicit stack replaces recursion. Each pixel is marked when it is pushed, so no
            // pixel is pushed twice.
            QList<QPoint> stack = {QPoint(x, y)};
            visit(QPoint(x, y));
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                box |= QRect(p, QSize(1, 1));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + d;
                    if (!page.rect().contains(n) || visited(n) || !Coloured(page.pixel(n)))
                        continue;
                    visit(n);
                    stack.append(n);
                }
            }
            // Specks from anti-aliased edges of text are not pictures.
            if (box.width() > 4 && box.height() > 4)
                areas.append(box);
        }
    }
    // Ties on the top edge are broken by the left edge.
    std::sort(areas.begin(), areas.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    return areas;
}

} // namespace PdfReader
