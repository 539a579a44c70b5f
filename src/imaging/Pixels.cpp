// Pixel buffers: plain heap memory for small pictures, huge-page mappings for large ones.
#include "Pixels.h"

#include "Codecs.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>

namespace Pixels {
namespace {

// Below this a buffer is cheap to fault in page by page; above it huge pages pay off.
constexpr qsizetype kHugePageThreshold = 4 * 1024 * 1024;
constexpr qsizetype kHugePageSize = 2 * 1024 * 1024;

struct Mapping {
    void* address;
    size_t length;
};

void Unmap(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
#ifdef KORVELLE_FUZZ_BUILD
    std::free(mapping->address);
#else
    munmap(mapping->address, mapping->length);
#endif
    delete mapping;
}

std::string NotEnoughMemory() {
    return QStringLiteral("Der Arbeitsspeicher reicht für dieses Bild nicht aus.").toStdString();
}

} // namespace

void CheckSize(long long width, long long height) {
    if (width <= 0 || height <= 0)
        throw Codecs::CodecError(
            Codecs::kErrorTooLarge,
            QStringLiteral("Ungültige Bildgröße %1 x %2 Pixel.").arg(width).arg(height).toStdString());
    if (width > Codecs::kMaxPixels || height > Codecs::kMaxPixels || width * height > Codecs::kMaxPixels)
        throw Codecs::CodecError(
            Codecs::kErrorTooLarge,
            QStringLiteral("Das Bild ist mit %1 x %2 Pixeln zu groß; ein Bild darf höchstens "
                           "250 Megapixel haben.")
                .arg(width)
                .arg(height)
                .toStdString());
}

QImage NewBitmap(int width, int height, PageAdvice advice, qsizetype minBytes) {
    CheckSize(width, height);
    const qsizetype bytesPerLine = (qsizetype(width) * 3 + 3) / 4 * 4;
    const qsizetype size = std::max(bytesPerLine * height, minBytes);
    if (size < kHugePageThreshold && minBytes <= bytesPerLine * height) {
        QImage image(width, height, QImage::Format_BGR888);
        if (image.isNull())
            throw Codecs::CodecError(Codecs::kErrorMemory, NotEnoughMemory());
        return image;
    }
    const size_t length = size_t((size + kHugePageSize - 1) / kHugePageSize * kHugePageSize);
#ifdef KORVELLE_FUZZ_BUILD
    // The fuzzer's allocation limit sees only the heap: there every picture is taken from it, so
    // an oversized one is a finding.
    (void)advice;
    void* address = std::malloc(length);
    if (!address)
        throw Codecs::CodecError(Codecs::kErrorMemory, NotEnoughMemory());
#else
    void* address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        throw Codecs::CodecError(Codecs::kErrorMemory, NotEnoughMemory());
    if (advice != PageAdvice::NormalPages)
        madvise(address, length, MADV_HUGEPAGE);
#endif
    auto* mapping = new Mapping{address, length};
    QImage image(static_cast<uchar*>(address), width, height, bytesPerLine, QImage::Format_BGR888, Unmap,
                 mapping);
    if (image.isNull()) {
        Unmap(mapping);
        throw Codecs::CodecError(Codecs::kErrorMemory, NotEnoughMemory());
    }
    return image;
}

} // namespace Pixels
