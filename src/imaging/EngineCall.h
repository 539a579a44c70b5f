// The one translation of the engine's failures: a call into the codecs or the raster operations
// that fails reaches the user as an ELeadImageError naming the control and the operation, with a
// German reason, never as a library's own exception or English text.
#pragma once

#include "LeadImageError.h"

#include <QString>

#include <functional>

// The error of a control's operation in the engine's form: control, code, operation and reason.
[[noreturn]] void FailEngineCall(const QString& control, const char* operation, int code,
                                 const QString& reason);

// Runs call and turns a codec error, running out of memory or an image library failure into the
// control's error for that operation.
void EngineCall(const QString& control, const char* operation, const std::function<void()>& call);

// The same for a call that returns a value.
template <typename Call> auto EngineResult(const QString& control, const char* operation, Call&& call) {
    decltype(call()) result{};
    EngineCall(control, operation, [&] { result = call(); });
    return result;
}
