// The series copies that take more than copying bytes, made on worker threads while the opening
// copies the other pictures: the upright copies of JPEGs a camera stored on their side, and the
// JPEG copies of pictures in the other formats. Their memory is bounded as the reduced decoder's
// is: a picture whose copy needs more than a worker's share is left to the caller, who makes it
// alone.
#pragma once

#include <QSize>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

class TSeriesCopies {
public:
    struct Job {
        QString source;
        QString target;
        // 2 to 8: the JPEG's recorded orientation, turned upright; 0: a picture of another format,
        // converted into a JPEG copy.
        int orientation = 0;
        QSize size; // a turn's size as stored, from the header; unknown for a conversion
    };

    // What one worker's copy may take: a conversion holds its decode (a 16-megapixel HEIC from a
    // phone, say), or the picture and its encoding afterwards. The workers together take at most
    // kWorkersBytes, however many cores there are.
    static constexpr qint64 kWorkerBytes = 192LL << 20;
    static constexpr qint64 kWorkersBytes = 2 * kWorkerBytes;

    // jobs: in the order they are best made, which is the order they will be asked for.
    explicit TSeriesCopies(std::vector<Job> jobs);
    // Stops the workers after the copies they are making; copies not begun count as left to the
    // caller for anyone still waiting.
    ~TSeriesCopies();
    TSeriesCopies(const TSeriesCopies&) = delete;
    TSeriesCopies& operator=(const TSeriesCopies&) = delete;

    // Waits for the copy of target; false when there is no such job, it was left to the caller,
    // or it failed (nothing is written then, and the caller's own attempt meets the error).
    bool Made(const QString& target);

private:
    void Work(std::stop_token stop);

    std::vector<Job> jobs;
    std::vector<std::optional<bool>> made;
    size_t next = 0;
    std::mutex mutex;
    std::condition_variable_any changed;
    std::vector<std::jthread> workers; // last: they stop and join before the rest goes
};
