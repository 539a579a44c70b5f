// The reference decode of the benchmarks: TurboJPEG straight into a BGR buffer, nothing else.
#pragma once

#include <QByteArray>
#include <turbojpeg.h>

#include <vector>

inline std::vector<unsigned char> DecodeWithTurboJpeg(tjhandle decoder, const QByteArray& data, int& width,
                                                      int& height) {
    // The header read also fills sampling and colours, which stay unused; only width and height
    // size the buffer.
    int sampling = 0, colours = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    tjDecompressHeader3(decoder, bytes, static_cast<unsigned long>(data.size()), &width, &height, &sampling,
                        &colours);
    // Three bytes per BGR pixel, widened to size_t first, so 6000 x 4000 gives 72,000,000 bytes
    // without int overflow.
    std::vector<unsigned char> pixels(size_t(width) * 3 * size_t(height));
    // The pitch width * 3 packs rows with no padding.
    tjDecompress2(decoder, bytes, static_cast<unsigned long>(data.size()), pixels.data(), width, width * 3,
                  height, TJPF_BGR, 0);
    return pixels;
}
