// TAboutBox: the product, its version from ver.ini, the rights notice, the project's web and mail
// addresses as links, and "Update", which opens the update page (so does "Hilfe" -> "Update").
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
// The project's site; a placeholder host until there is one.
inline constexpr char kWebAddress[] = "https://korvelle.example.org/";
inline constexpr char kUpdatePage[] = "https://korvelle.example.org/update/";
inline constexpr char kMailAddress[] = "info@korvelle.example.org";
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
    QLabel* URLLabel;
    QLabel* MailLabel;
    QPushButton* UpdateButton;
    QPushButton* OKButton;

    // The version text: the first line of ver.ini, or a note that it is missing.
    static QString ReadVersion(const QString& programFolder);

    void URLLabelClick();
    void MailLabelClick();
    void UpdateButtonClick();

protected:
    // Each showing is centred on the screen.
    void showEvent(QShowEvent* event) override;

private:
    // Opens an address; when the desktop cannot, says that the mail program could not start.
    void OpenAddress(const QString& address);

    Prompts& prompts;
};
