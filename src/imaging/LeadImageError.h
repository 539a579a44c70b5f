// The one error class of the imaging control.
#pragma once

#include <QString>

#include <stdexcept>

class ELeadImageError : public std::runtime_error {
public:
    explicit ELeadImageError(const QString& message, int code = 0, const QString& reason = QString())
        : std::runtime_error(message.toStdString()), code(code), reason(reason) {}
    QString Message() const { return QString::fromStdString(what()); }
    // The engine's error code (0 when the error has none) and the German reason alone, without
    // the control and operation the message names; the whole message when there is no reason.
    int Code() const { return code; }
    QString Reason() const { return reason.isEmpty() ? Message() : reason; }

private:
    int code;
    QString reason;
};
