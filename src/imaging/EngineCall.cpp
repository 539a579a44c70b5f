/*
 * Funnels failures from the codecs and raster operations into ELeadImageError. Each caught branch
 * ends in FailEngineCall, which throws, so control never leaves a handler normally. Exception
 * types not listed pass through untouched.
 */
#include "EngineCall.h"

#include "Codecs.h"

#include <opencv2/core.hpp>

#include <new>

namespace {

constexpr int kErrorInvalidParameter = -1;

} // namespace

void FailEngineCall(const QString& control, const char* operation, int code, const QString& reason) {
    // The message puts the control first, then the code on its own line, then operation and
    // reason. The code and reason also travel as separate fields of the error.
    throw ELeadImageError(QStringLiteral("%1 \nError code: %2\n%3: %4 ")
                              .arg(control)
                              .arg(code)
                              .arg(QLatin1String(operation), reason),
                          code, reason);
}

void EngineCall(const QString& control, const char* operation, const std::function<void()>& call) {
    try {
        call();
    } catch (const Codecs::CodecError& error) {
        // The codec's own code is kept, so callers can tell codec failures apart by number.
        FailEngineCall(control, operation, error.Code(), QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc&) {
        FailEngineCall(control, operation, Codecs::kErrorMemory,
                       QStringLiteral("Der Arbeitsspeicher reicht für dieses Bild nicht aus."));
    } catch (const cv::Exception&) {
        // The library's own text is English and names its internals.
        FailEngineCall(control, operation, kErrorInvalidParameter,
                       QStringLiteral("Die Bildverarbeitung ist fehlgeschlagen."));
    }
}
