// A small file system of its own (tmpfs) mounted on a folder while it lives, so it can be filled
// to the last byte. Only root may mount; Mounted() tells whether it worked.
#pragma once

#include <QString>

#include <sys/mount.h>
#include <unistd.h>

class SmallFileSystem {
public:
    SmallFileSystem(const QString& folder, long kilobytes) : folder(folder.toLocal8Bit()) {
        const QByteArray options = "size=" + QByteArray::number(qlonglong(kilobytes)) + "k";
        mounted =
            geteuid() == 0 && mount("tmpfs", this->folder.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted)
            umount2(folder.constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted; }

private:
    QByteArray folder;
    bool mounted = false;
};
