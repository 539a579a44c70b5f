/*
 * Implements Prompts with Qt's own modal dialogs. Each method blocks in the dialog's loop and
 * turns a cancel into an empty answer: an empty list or string, or nullopt. The open and save
 * dialogs share StartFolder and choose their preselected filter by its index in the ";;"-separated
 * filter list. DefaultPrinterName falls back to Qt's PDF output when no system printer is set.
 */
#include "Prompts.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

int QtPrompts::Message(Kind kind, const QString& text, const QString& caption,
                       QMessageBox::StandardButtons buttons) {
    // Starts without an icon, so a Kind that no case matches shows none.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case Kind::Plain:
        icon = QMessageBox::NoIcon;
        break;
    case Kind::Information:
        icon = QMessageBox::Information;
        break;
    case Kind::Warning:
        icon = QMessageBox::Warning;
        break;
    case Kind::Error:
        icon = QMessageBox::Critical;
        break;
    case Kind::Question:
        icon = QMessageBox::Question;
        break;
    }
    QMessageBox box(icon, caption, text, buttons);
    // exec returns the value of the StandardButton that was clicked.
    return box.exec();
}

namespace {

// A file dialog without a folder of its own starts in the user's pictures, not in whatever
// folder the program was started from.
QString StartFolder(const QString& folder) {
    if (!folder.isEmpty())
        return folder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home folder when the pictures location is empty or not an existing folder.
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

} // namespace

QStringList QtPrompts::OpenFiles(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent, request.caption, StartFolder(request.folder), request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // For example, "Bilder (*.jpg);;Alle (*)" with filterIndex 1 preselects "Alle (*)". An index
    // of −1 or 2 leaves the dialog's own choice.
    const QStringList filters = request.filter.split(QStringLiteral(";;"));
    if (request.filterIndex >= 0 && request.filterIndex < filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // A cancelled dialog gives an empty list.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString QtPrompts::SaveFile(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent, request.caption, StartFolder(request.folder), request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // With confirmOverwrite false, the dialog returns an existing file without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    // The suffix is added only when the typed name has none; an empty suffix adds nothing.
    dialog.setDefaultSuffix(request.defaultSuffix);
    const QStringList filters = request.filter.split(QStringLiteral(";;"));
    if (request.filterIndex >= 0 && request.filterIndex < filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // constFirst needs a non-empty list, so the emptiness check comes first.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtPrompts::ChooseFolder(QWidget* parent, const QString& caption, const QString& folder) {
    // A folder that does not exist falls back to StartFolder's default. A cancel returns an empty
    // string.
    return QFileDialog::getExistingDirectory(parent, caption,
                                             StartFolder(QFileInfo(folder).isDir() ? folder : QString()));
}

std::optional<QColor> QtPrompts::ChooseColor(QWidget* parent, const QColor& initial) {
    const QColor colour = QColorDialog::getColor(initial, parent);
    // getColor returns an invalid colour when cancelled.
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

int QtPrompts::ShowModal(QDialog* dialog) {
    // The dialog stays the caller's object; only its result code comes back.
    return dialog->exec();
}

bool QtPrompts::OpenDocument(const QUrl& url) {
    // openUrl reports whether the desktop could open the address.
    return QDesktopServices::openUrl(url);
}

QString QtPrompts::DefaultPrinterName() {
    const QString name = QPrinterInfo::defaultPrinter().printerName();
    if (!name.isEmpty())
        return name;
    // Without a printer set up, Qt's PDF output is the printer: the pages go into a file that the
    // user names in the print dialog.
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    // Reports the name "PDF" only when a PDF printer can be set up; otherwise empty.
    return pdf.isValid() ? QStringLiteral("PDF") : QString();
}
