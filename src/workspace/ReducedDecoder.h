// Decodes of a list of pictures, made ahead on worker threads and handed out by name.
// Opening a series uses it so that the thumbnails' decodes run while the files are copied and
// while earlier entries are listed; the files written and the list built stay those of a loop
// that decodes one picture at a time. Its memory is bounded: each decode may take at most its
// job's share, what is finished and not yet taken stays below a limit, and a picture that needs
// more is left to the caller, who reads it alone.
#pragma once

#include "Codecs.h"

#include <QSize>
#include <QString>

#include <QImage>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

// A decode made by a worker, with what the job's finishing step made of it.
struct TPreparedPicture {
    Codecs::LoadedPicture picture;
    QImage made;
};

class TReducedDecoder {
public:
    struct Job {
        QString name;  // what the caller asks for
        QString path;  // the file holding the same bytes
        QSize minSize; // the size the decode must still cover; invalid for the full picture
        // Work on the decode that the worker does too, such as making its thumbnail.
        std::function<QImage(const Codecs::LoadedPicture&)> finish;
        // The most memory the decode (and finish) may take on a worker (0: a share of kWorkersBytes).
        qint64 maxBytes = 0;
        // What finish will take of a decode, asked before it runs: decode and result together
        // stay within the worker's memory, or nothing is prepared. Unset: finish takes little.
        std::function<qint64(const Codecs::LoadedPicture&)> finishBytes = {};
        // Waits until the file at path holds the picture (a copy another worker is making); false:
        // it never will here, and nothing is prepared. Unset: the file is there.
        std::function<bool()> ready = {};
        // The camera's own thumbnail in a JPEG's EXIF data may stand in for the decode, where it
        // covers minSize (Thumbnail::CameraThumbnail).
        bool cameraThumbnail = false;
    };

    // What the workers' decodes may take together while they run, and what decodes finished but
    // not yet taken may hold; a decode above its share is not made ahead.
    static constexpr qint64 kWorkersBytes = 256LL << 20;
    static constexpr qint64 kHeldBytes = 128LL << 20;

    // jobs: in the order they will be asked for.
    explicit TReducedDecoder(std::vector<Job> jobs);
    // Stops the workers after the decodes they are running (the workers are the last member, so
    // they stop and join before anything they use goes away).
    ~TReducedDecoder() = default;
    TReducedDecoder(const TReducedDecoder&) = delete;
    TReducedDecoder& operator=(const TReducedDecoder&) = delete;

    // The decode of a job by name, waiting for it if needed; jobs before it that were not asked
    // for are dropped. Empty when there is no such job, its file could not be read, or it needs
    // more memory than a worker may take: the caller then reads it itself and meets the error or
    // the memory there.
    std::optional<TPreparedPicture> Take(const QString& name);

private:
    struct Slot {
        Job job;
        std::optional<TPreparedPicture> result;
        qint64 bytes = 0; // what the result holds
        bool done = false;
        bool dropped = false; // skipped by the caller: its result is not kept
    };

    void Work(std::stop_token stop);
    // Forgets the result of a slot and what it held.
    void Release(Slot& slot);

    // Decodes finished but not yet taken, at most: bounds the memory of a large series.
    static constexpr size_t kMaxAhead = 8;

    std::vector<Slot> queue;
    qint64 heldBytes = 0;
    qint64 workerBytes = 0; // each worker's share when a job names none
    size_t nextToStart = 0;
    size_t nextToTake = 0;
    std::mutex mutex;
    std::condition_variable_any changed;
    std::vector<std::jthread> workers;
};
