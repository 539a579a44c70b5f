/*
 * Builds the about box at fixed positions inside a raised panel: the picture, the product name in
 * bold, the version read from ver.ini, the rights notice and a label styled as a link, with
 * "Update" and "OK" below. The link and "Update" both open the installed help page through
 * HelpPages::OpenHelpPage, "Update" at its update section. Text and Link centre their labels
 * across the panel's inner width.
 */
#include "fAbout.h"

#include "HelpPages.h"
#include "Named.h"
#include "Prompts.h"
#include "ScreenCentre.h"

#include <QFile>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStringDecoder>
#include <QUrl>

namespace {

constexpr QSize kClientSize(264, 262);
constexpr QRect kPanel(8, 8, 249, 209);
// The inner margin on each side of the panel; it makes every label 249 - 2 * 7 = 235 pixels wide.
constexpr int kInner = 7;
// ver.ini holds one short line; a longer first line is cut here.
constexpr qint64 kLongestVersion = 200;

// Positions are relative to the panel, since the labels are its children.
QLabel* Text(QWidget* parent, const char* name, const QString& text, int top, int height = 18) {
    auto* label = new QLabel(text, parent);
    Named(label, name);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setGeometry(kInner, top, kPanel.width() - 2 * kInner, height);
    return label;
}

// A label that reads like a link and reports a click (mouse or keyboard) through linkActivated.
QLabel* Link(QWidget* parent, const char* name, const QString& text, int top) {
    // Escaping makes characters such as & or < in the caption show as typed; the "#" target is
    // never followed.
    QLabel* label = Text(parent, name, QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), top);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With external links off, activating the link emits linkActivated without Qt opening "#" by
    // itself.
    label->setOpenExternalLinks(false);
    label->setCursor(Qt::PointingHandCursor);
    label->setAccessibleName(text);
    return label;
}

} // namespace

TAboutBox::TAboutBox(Prompts& prompts, const QString& programFolder, QWidget* parent)
    : QDialog(parent), prompts(prompts), programFolder(programFolder) {
    setObjectName(QStringLiteral("TAboutBox"));
    // A single string serves as the window title, the picture's accessible name and the product
    // label.
    const QString product = QString::fromUtf8(AboutValues::kProduct);
    setWindowTitle(product);
    setFixedSize(kClientSize);

    Panel1 = Named(new QFrame(this), "Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setGeometry(kPanel);

    ProgramIcon = Named(new QLabel(Panel1), "ProgramIcon");
    ProgramIcon->setGeometry(kInner, kInner, 234, 89);
    ProgramIcon->setAlignment(Qt::AlignCenter);
    // A missing picture leaves the place empty.
    ProgramIcon->setPixmap(QPixmap(programFolder + QStringLiteral("recom/about.jpg")));
    ProgramIcon->setAccessibleName(product);

    // The labels are stacked without gaps: the 22-pixel name ends at 122 and each 18-pixel label
    // follows the one before it (140, 158).
    ProductName = Text(Panel1, "ProductName", product, 100, 22);
    QFont bold = ProductName->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    ProductName->setFont(bold);
    VersionLabel = Text(Panel1, "VersionLabel", ReadVersion(programFolder), 122);
    Copyright = Text(Panel1, "Copyright", QString::fromUtf8(AboutValues::kRightsNotice), 140);
    URLLabel = Link(Panel1, "URLLabel", QString::fromUtf8(AboutValues::kHelpLink), 158);
    connect(URLLabel, &QLabel::linkActivated, this, &TAboutBox::URLLabelClick);

    UpdateButton = Named(new QPushButton(QStringLiteral("Update"), this), "UpdateButton");
    UpdateButton->setAccessibleName(UpdateButton->text());
    // Enter goes to the default "OK" button, not to "Update".
    UpdateButton->setAutoDefault(false);
    // Ten pixels below the panel: 8 + 209 + 10 = 227; "OK" on the same row ends at the panel's
    // right edge, at x = 8 + 249 - 80 = 177.
    UpdateButton->setGeometry(kPanel.left(), kPanel.bottom() + 1 + 10, 80, 28);
    connect(UpdateButton, &QPushButton::clicked, this, &TAboutBox::UpdateButtonClick);

    OKButton = Named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    OKButton->setAccessibleName(OKButton->text());
    OKButton->setDefault(true);
    OKButton->setGeometry(kPanel.right() + 1 - 80, kPanel.bottom() + 1 + 10, 80, 28);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

QString TAboutBox::ReadVersion(const QString& programFolder) {
    QFile file(programFolder + QStringLiteral("ver.ini"));
    // An empty file gives an empty version text, not this note.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Version unbekannt");
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Decoded as UTF-8 only, without the Windows code page fallback that the tip files have.
    QString line = utf8.decode(file.readLine(kLongestVersion));
    if (line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    // The loop removes a CR LF pair as well as a lone line feed.
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

void TAboutBox::URLLabelClick() {
    HelpPages::OpenHelpPage(prompts, programFolder, QString::fromLatin1(HelpPages::kHelpFile));
}

void TAboutBox::UpdateButtonClick() {
    HelpPages::OpenHelpPage(prompts, programFolder, QString::fromLatin1(HelpPages::kHelpFile),
                            QString::fromLatin1(HelpPages::kUpdateSection));
}
