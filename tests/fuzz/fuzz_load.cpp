// libFuzzer target: arbitrary bytes through the picture decoders, at full size and reduced, then
// the camera data they carried into a JPEG and a TIFF written of the picture, its colour profile
// as the screen shows it, and a JPEG's lossless turn.
#include "Codecs.h"
#include "Metadata.h"
#include "Orientation.h"
#include "ScreenColours.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QSize minSize : {QSize(), QSize(0, 70)}) {
        try {
            const Codecs::LoadedPicture picture = Codecs::DecodePicture(bytes, minSize);
            if (picture.image.format() != QImage::Format_BGR888)
                __builtin_trap();
            if (minSize.isValid() && !picture.metadata.isEmpty()) {
                Codecs::EncodePicture(picture.image, Codecs::kFormatJpeg422, 24, 4, picture.metadata);
                Codecs::EncodePicture(picture.image, Codecs::kFormatTifLzw, 24, 4, picture.metadata);
                QImage shown = picture.image.copy(0, 0, 4, 4);
                ScreenColours::Apply(shown, ScreenColours::ToScreen(picture.metadata));
            }
        } catch (const Codecs::CodecError&) {
        }
    }
    // The metadata reader and the transform meet the raw bytes too, decodable or not.
    if (!Metadata::OfJpeg(bytes).isEmpty())
        Metadata::Attach(QByteArray("\xFF\xD8\xFF\xD9", 4), Metadata::OfJpeg(bytes), QSize(1, 1));
    Orientation::TurnJpeg(bytes, Orientation::Turn::Right);
    Orientation::OfJpeg(bytes);
    return 0;
}
