// A small banded-report layer: a page of given paper and margins (millimetres), a title band once
// at the start, a detail band per record whose height the feeder may set before the record, and a
// page footer on every page. Bands carry positioned labels, pictures and a page number. Positions
// and sizes are report pixels of 96 per inch; the layer renders onto any QPagedPaintDevice (a
// printer, a PDF file) and shows a print preview from which the user prints.
#pragma once

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSize>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

class Prompts;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

// What an element needs while it is painted.
struct TQRPaintContext {
    QPainter& Painter;
    // Point sizes are multiplied by this, because the painter counts report pixels.
    double FontScale = 1;
    int Page = 1;
    QFont ReportFont;
};

class TQRElement {
public:
    virtual ~TQRElement() = default;
    // Paints the element with the band's top left corner at origin.
    virtual void Paint(TQRPaintContext& context, QPointF origin) const = 0;

    int Left = 0;
    int Top = 0;
};

// A text. Its font is the report's unless it has its own; its width follows the text unless
// AutoSize is off, and then long text wraps (WordWrap) or is cut at the label's edge. Only whole
// lines are printed in a label of fixed height.
class TQRLabel : public TQRElement {
public:
    void Paint(TQRPaintContext& context, QPointF origin) const override;
    // The text as printed on the given page.
    virtual QString PrintedText(int /*page*/) const { return Caption; }

    QString Caption;
    std::optional<QFont> Font;
    bool AutoSize = true;
    int Width = 0;
    int Height = 17;
    bool WordWrap = false;
};

// The page number, after a fixed text ("Seite ").
class TQRSysData : public TQRLabel {
public:
    QString PrintedText(int page) const override { return Text + QString::number(page); }

    QString Text;
};

// A picture. Loaded from a file, it prints one picture pixel per report pixel; a printed size set
// afterwards prints the same picture into that many report pixels instead, so a picture with more
// pixels prints sharper in the same place.
class TQRImage : public TQRElement {
public:
    void Paint(TQRPaintContext& context, QPointF origin) const override;
    // Throws std::runtime_error with a German text when the file cannot be read.
    void LoadFromFile(const QString& file);
    void Clear();
    bool HasPicture() const { return !picture.isNull(); }
    QSize PixelSize() const { return picture.size(); }

    QSize PrintedSize;

private:
    QImage picture;
};

enum class TQRBandType { Title, Detail, PageFooter };

class TQRBand {
public:
    TQRBand(TQRBandType type, int height, int width) : BandType(type), Height(height), Width(width) {}
    // Paints the band's elements, clipped to the band, with its top left corner at origin.
    void Paint(TQRPaintContext& context, QPointF origin) const;

    TQRBandType BandType;
    int Height;
    int Width;
    // The elements, owned by the report form that places them.
    std::vector<const TQRElement*> Elements;
};

class TQuickRep : public QObject {
    Q_OBJECT

public:
    explicit TQuickRep(QObject* parent = nullptr);

    // The paper, in portrait, its margins and the printable area in report pixels.
    QPageSize::PageSizeId Paper = QPageSize::A4;
    double LeftMargin = 12.7;
    double TopMargin = 12.7;
    double RightMargin = 12.7;
    double BottomMargin = 12.7;
    QRectF PrintableRect() const;

    QFont Font;
    // The name of the print job and of the preview.
    QString ReportTitle;
    TQRBand* TitleBand = nullptr;
    TQRBand* DetailBand = nullptr;
    TQRBand* PageFooterBand = nullptr;

    // At the start of every generation.
    std::function<void()> OnBeforePrint;
    // Before every detail band: fills the band and says whether there is a record for it.
    std::function<void(bool& more)> OnNeedData;
    // After a generation for the preview: what the user should know about it (empty: nothing),
    // told once per preview as a warning.
    std::function<QString()> Notice;

    int Progress() const { return progress; }
    void SetProgress(int percent);

    // Generates the report onto the device and returns its page count. An error raised while the
    // report is fed ends the generation: the pages so far are finished, then the error is thrown.
    // An error before the first record leaves the device without any page.
    int Print(QPagedPaintDevice& device);
    // Shows the print preview, from which the user prints, and returns when it is closed. An
    // error while the pages are generated ends the generation and is shown to the user; one
    // before the first record is shown instead of the preview.
    void Preview(Prompts& prompts, QWidget* parent);
    // Paper, job name, one copy, one-sided, and the first tray where the printer names its trays.
    void SetUpPrinter(QPrinter& printer) const;

signals:
    void ProgressChanged(int percent);
    void GenerationStarted();
    void GenerationFinished();

private:
    // Returns the page count; failure receives an error that ended the generation.
    int Generate(QPagedPaintDevice& device, std::exception_ptr& failure);
    // The start event and the first record: whether there is a record.
    bool FeedFirstRecord();
    // The next record: whether there is one.
    bool FeedRecord();
    // Feeds a generation's start and first record without painting; false, with the error in
    // failure, when it fails there.
    bool ReachesFirstRecord(std::exception_ptr& failure);
    void PaintBand(TQRPaintContext& context, const TQRBand* band, double top) const;

    int progress = 0;
};
