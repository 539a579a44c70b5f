// Too little memory for a large picture: while it lives, this process may map at most the given
// number of bytes beyond what it has mapped now, so a decode that takes a whole picture's memory
// fails with "not enough memory" instead of taking it.
#pragma once

#include <QFile>
#include <QRegularExpression>

#include <sys/resource.h>

class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t moreBytes) {
        getrlimit(RLIMIT_AS, &before);
        rlimit limited = before;
        limited.rlim_cur = MappedNow() + moreBytes;
        setrlimit(RLIMIT_AS, &limited);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &before); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

    // The bytes of address space the process has mapped (VmSize).
    static rlim_t MappedNow() {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        const auto match = QRegularExpression(QStringLiteral("VmSize:\\s+(\\d+) kB"))
                               .match(QString::fromLatin1(status.readAll()));
        return rlim_t(match.captured(1).toULongLong()) * 1024;
    }

private:
    rlimit before{};
};
