// TAboutBox: the product, its version from ver.ini (the build writes the project's version there),
// the rights notice, a link to the installed help, and "Update", which opens the help page's section
// on getting a new version (so does "Hilfe" -> "Update").
#pragma once

#include <QDialog>
#include <QString>

class Prompts;
class QFrame;
class QLabel;
class QPushButton;

namespace AboutValues {
inline constexpr char kProduct[] = "Korvelle";
inline constexpr char kRightsNotice[] = "© 2026 Korvelle";
// The project has neither a web site nor a mail address: the about box links to its installed help.
inline constexpr char kHelpLink[] = "Hilfe zu Korvelle";
} // namespace AboutValues

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    // programFolder ends with "/"; the picture comes from its recom/ folder, the version from the
    // first line of its ver.ini, read once here.
    TAboutBox(Prompts& prompts, const QString& programFolder, QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* VersionLabel;
    QLabel* Copyright;
    // Opens the help page.
    QLabel* URLLabel;
    QPushButton* UpdateButton;
    QPushButton* OKButton;

    // The version text: the first line of ver.ini, or a note that it is missing.
    static QString ReadVersion(const QString& programFolder);

    void URLLabelClick();
    void UpdateButtonClick();

protected:
    // Each showing is centred on the screen.
    void showEvent(QShowEvent* event) override;

private:
    Prompts& prompts;
    QString programFolder;
};
