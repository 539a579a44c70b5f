// Turning and mirroring the current picture: one step of the edit cycle per click, from the
// operations panel's pictures or the "Bildrotation" menu.
#include "fMain.h"

#include "BusyCursor.h"
#include "Codecs.h"
#include "EngineCall.h"
#include "LEADImage.h"
#include "Orientation.h"
#include "Prompts.h"
#include "SeriesNames.h"
#include "ZuschneidenPanel.h"

#include <QScopeGuard>

#include <map>
#include <optional>

using namespace SeriesNames;

void TMainForm::RotateFlip(const QString& code) {
    // A picture that could not be shown cannot be turned.
    if (!HasPictureToEdit())
        return;
    const TBusyCursor busy;
    ZuschneidenPanel->hide();
    if (TurnLosslessly(code))
        return;
    WriteView(WorkingCopy());
    auto restore = qScopeGuard(StepRollback());
    PushUndo();
    try {
        // Angles clockwise in hundredths of a degree; the picture grows to hold the turned one.
        if (code == QLatin1String("90"))
            ViewLEADImage->Rotate(9000, 1, Qt::white);
        else if (code == QLatin1String("-90"))
            ViewLEADImage->Rotate(27000, 1, Qt::white);
        else if (code == QLatin1String("180"))
            ViewLEADImage->Rotate(18000, 1, Qt::white);
        else if (code == QLatin1String("FlipH"))
            ViewLEADImage->Flip();
        else if (code == QLatin1String("FlipV"))
            ViewLEADImage->Reverse();
    } catch (const ELeadImageError&) {
        prompts.Message(Prompts::Kind::Error,
                        QStringLiteral("An error occured in your application LeadImage2"),
                        QStringLiteral("Error"));
        return;
    }
    WriteView(WorkingCopy());
    CommitEdit();
    restore.dismiss();
}

bool TMainForm::TurnLosslessly(const QString& code) {
    static const std::map<QString, Orientation::Turn> kTurns = {
        {QStringLiteral("90"), Orientation::Turn::Right},
        {QStringLiteral("-90"), Orientation::Turn::Left},
        {QStringLiteral("180"), Orientation::Turn::Half},
        {QStringLiteral("FlipH"), Orientation::Turn::MirrorTopBottom},
        {QStringLiteral("FlipV"), Orientation::Turn::MirrorLeftRight},
    };
    // Only the series copy as stored can be turned in its compressed data; a view that holds
    // anything else (red eyes removed, a reduced decode) is turned as pixels.
    const QString seriesCopy = TempFolder + FileNamePart(SeriesCopyOf(FileNamePart(CurrentFile)));
    const auto turn = kTurns.find(code);
    if (turn == kTurns.end() || redEyeUncommitted || !ViewLEADImage->HasBitmap() ||
        ViewLEADImage->Bitmap().Pixels.cacheKey() != seriesCopyKey)
        return false;
    const std::optional<QByteArray> turned = EngineResult(ViewLEADImage->objectName(), "Load", [&] {
        return Orientation::TurnJpeg(Codecs::ReadFileBytes(seriesCopy), turn->second);
    });
    // A size that allows no perfect transform is turned as pixels.
    if (!turned)
        return false;
    auto restore = qScopeGuard(StepRollback());
    PushUndo();
    ViewLEADImage->SaveEncoded(WorkingCopy(), *turned);
    // The commit renews the thumbnail from the view and then reads the view back from the series
    // copy: a decode reduced to the thumbnail's size serves until then, instead of a second full one.
    ViewLEADImage->LoadReduced(WorkingCopy(), 1, kThumbnailHeight);
    CommitEdit();
    restore.dismiss();
    return true;
}

void TMainForm::Image3Click() {
    RotateFlip(QStringLiteral("-90"));
}

void TMainForm::Image4Click() {
    RotateFlip(QStringLiteral("90"));
}

void TMainForm::Image5Click() {
    RotateFlip(QStringLiteral("180"));
}

void TMainForm::Image6Click() {
    RotateFlip(QStringLiteral("FlipV"));
}

void TMainForm::Image7Click() {
    RotateFlip(QStringLiteral("FlipH"));
}
