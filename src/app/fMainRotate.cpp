// Turning and mirroring the current picture: one step of the edit cycle per click, from the
// operations panel's pictures or the "Bildrotation" menu.
#include "fMain.h"

#include "BusyCursor.h"
#include "Codecs.h"
#include "EngineCall.h"
#include "LEADImage.h"
#include "Metadata.h"
#include "Orientation.h"
#include "Prompts.h"
#include "ReducedDecoder.h"
#include "SeriesNames.h"
#include "Thumbnail.h"
#include "ZuschneidenPanel.h"

#include <QScopeGuard>

#include <future>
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
    const QByteArray bytes =
        EngineResult(ViewLEADImage->objectName(), "Load", [&] { return Codecs::ReadFileBytes(seriesCopy); });
    // A size that allows no perfect transform is turned as pixels.
    if (!Orientation::TurnIsPerfect(bytes, turn->second))
        return false;
    // The turn in the compressed data costs about a decode and an encode of the picture. A worker
    // makes it and writes the working copy, while the view's own pixels and the thumbnail are
    // turned here: the turned picture needs no decode.
    auto restore = qScopeGuard(StepRollback());
    std::future<std::optional<QByteArray>> compressed =
        std::async(std::launch::async, [bytes, working = WorkingCopy(), turn = turn->second] {
            std::optional<QByteArray> turned = Orientation::TurnJpeg(bytes, turn);
            if (turned)
                Codecs::WriteFile(working, *turned);
            return turned;
        });
    // Whatever happens below, the future waits for its worker as it goes, before the rollback.
    PushUndo();
    TPreparedPicture stored;
    try {
        stored.picture.image = Orientation::Turned(ViewLEADImage->Bitmap().Pixels, turn->second);
        stored.made = Thumbnail::Framed(stored.picture.image, QSize(), kThumbnailHeight,
                                        ThumbLEADImage->ShapeSettings(), ViewLEADImage->Metadata());
    } catch (const std::exception&) {
        // Without the memory for a second picture the view is read back from the copy instead.
        stored = TPreparedPicture();
    }
    const std::optional<QByteArray> turned =
        EngineResult(ViewLEADImage->objectName(), "Save", [&] { return compressed.get(); });
    // Damaged data the transform refuses are turned as pixels after all.
    if (!turned)
        return false;
    if (stored.picture.image.isNull()) {
        ViewLEADImage->LoadReduced(WorkingCopy(), 1, kThumbnailHeight);
        CommitEdit();
    } else {
        // The picture the copy now holds, described as a decode of it would describe it.
        stored.picture.info =
            EngineResult(ViewLEADImage->objectName(), "Load", [&] { return Codecs::DescribeJpeg(*turned); });
        stored.picture.metadata = Metadata::OfJpeg(*turned);
        CommitEdit(&stored);
    }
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
