/*
 * Implements the scripted prompts: each call first records what was asked in its public list, then
 * answers from the matching queue in first-in, first-out order. An empty queue gives the neutral
 * answer: an empty list or string, no colour, or a rejected dialog. ChooseColor records nothing,
 * and Texts gathers the message texts in the order they were shown.
 */
#include "FakePrompts.h"

#include <QDialog>

int FakePrompts::Message(Kind kind, const QString& text, const QString& caption,
                         QMessageBox::StandardButtons buttons) {
    messages.append({kind, text, caption, buttons});
    // A scripted answer is returned as it stands, even if it is none of the offered buttons.
    if (!messageAnswers.isEmpty())
        return messageAnswers.dequeue();
    // The box's first button, in Qt's order of standard buttons.
    for (int bit = 0; bit < 32; ++bit)
        if (buttons & QMessageBox::StandardButton(1u << bit))
            return int(1u << bit);
    // Reached only when no bit is set, i.e. the caller passed no buttons at all.
    return QMessageBox::Ok;
}

QStringList FakePrompts::OpenFiles(QWidget*, const FileRequest& request) {
    fileRequests.append(request);
    return openAnswers.isEmpty() ? QStringList() : openAnswers.dequeue();
}

QString FakePrompts::SaveFile(QWidget*, const FileRequest& request) {
    fileRequests.append(request);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
}

QString FakePrompts::ChooseFolder(QWidget*, const QString& caption, const QString& folder) {
    // A folder chooser is logged as a FileRequest with only its caption and starting folder filled
    // in.
    FileRequest request;
    request.caption = caption;
    request.folder = folder;
    folderRequests.append(request);
    return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
}

std::optional<QColor> FakePrompts::ChooseColor(QWidget*, const QColor&) {
    return colourAnswers.isEmpty() ? std::nullopt : colourAnswers.dequeue();
}

int FakePrompts::ShowModal(QDialog* dialog) {
    dialogsShown.append(dialog);
    // Without a scripted step the dialog is never run and counts as cancelled, so no test waits in
    // a modal loop.
    if (dialogSteps.isEmpty())
        return QDialog::Rejected;
    // The step may work the dialog's controls first; its return value becomes the dialog's result.
    return dialogSteps.dequeue()(dialog);
}

bool FakePrompts::OpenDocument(const QUrl& url) {
    documentsOpened.append(url);
    return openDocumentSucceeds;
}

QStringList FakePrompts::Texts() const {
    QStringList texts;
    for (const Shown& shown : messages)
        texts.append(shown.text);
    return texts;
}
