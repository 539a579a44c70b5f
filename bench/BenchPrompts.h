// The prompts of a benchmark's main window: the open dialog answers with one chosen file, any
// message ends the run (it would mean the measured path failed) unless the benchmark expects
// messages and records them, everything else is cancelled.
#pragma once

#include "Prompts.h"

#include <QStringList>
#include <QtGlobal>

class BenchPrompts : public Prompts {
public:
    enum class Messages { Fatal, Record };
    explicit BenchPrompts(QString chosen, Messages onMessage = Messages::Fatal)
        : chosen(std::move(chosen)), onMessage(onMessage) {}
    int Message(Kind, const QString& text, const QString&, QMessageBox::StandardButtons) override {
        if (onMessage == Messages::Fatal)
            qFatal("unexpected message: %s", qPrintable(text));
        messages.append(text);
        return QMessageBox::Ok;
    }
    QStringList OpenFiles(QWidget*, const FileRequest&) override { return {chosen}; }
    QString SaveFile(QWidget*, const FileRequest&) override { return QString(); }
    QString ChooseFolder(QWidget*, const QString&, const QString&) override { return QString(); }
    std::optional<QColor> ChooseColor(QWidget*, const QColor&) override { return std::nullopt; }
    int ShowModal(QDialog*) override { return 0; }
    bool OpenDocument(const QUrl&) override { return false; }
    QString DefaultPrinterName() override { return QString(); }

    QStringList messages;

private:
    QString chosen;
    Messages onMessage;
};
