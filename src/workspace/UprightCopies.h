// The upright series copies of JPEGs a camera stored on their side, made on worker threads while
// the opening copies the other pictures. Their memory is bounded as the reduced decoder's is: a
// picture whose turn needs more than a worker's share is left to the caller, who makes it alone.
#pragma once

#include <QSize>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

class TUprightCopies {
public:
    struct Job {
        QString source;
        QString target;
        int orientation = 1;
        QSize size; // as stored, from the header
    };

    explicit TUprightCopies(std::vector<Job> jobs);
    // Stops the workers after the copies they are making.
    ~TUprightCopies() = default;
    TUprightCopies(const TUprightCopies&) = delete;
    TUprightCopies& operator=(const TUprightCopies&) = delete;

    // Waits for the copy of target; false when there is no such job, it was left to the caller,
    // or it failed (nothing is written then, and the caller's own attempt meets the error).
    bool Made(const QString& target);

private:
    void Work(std::stop_token stop);

    std::vector<Job> jobs;
    std::vector<std::optional<bool>> made;
    size_t next = 0;
    qint64 workerBytes = 0;
    std::mutex mutex;
    std::condition_variable_any changed;
    std::vector<std::jthread> workers; // last: they stop and join before the rest goes
};
