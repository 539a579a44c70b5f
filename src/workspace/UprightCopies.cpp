#include "UprightCopies.h"

#include "ReducedDecoder.h"
#include "WorkspaceFiles.h"

#include <QFile>

#include <algorithm>
#include <exception>

TUprightCopies::TUprightCopies(std::vector<Job> jobs) : jobs(std::move(jobs)), made(this->jobs.size()) {
    if (this->jobs.empty())
        return;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::min<size_t>(cores, this->jobs.size());
    workerBytes = std::max<qint64>(16LL << 20, TReducedDecoder::kWorkersBytes / qint64(count));
    for (size_t i = 0; i < count; ++i)
        workers.emplace_back([this](std::stop_token stop) { Work(stop); });
}

void TUprightCopies::Work(std::stop_token stop) {
    for (;;) {
        size_t index = 0;
        {
            const std::lock_guard lock(mutex);
            if (stop.stop_requested() || next >= jobs.size())
                return;
            index = next++;
        }
        const Job& job = jobs[index];
        // A turn holds the picture's coefficients or pixels and an encoding of them: about six bytes
        // a pixel, or it is left to the caller.
        bool done = false;
        if (qint64(job.size.width()) * job.size.height() * 6 <= workerBytes) {
            try {
                WorkspaceFiles::CopyUprightIntoWorkspace(job.source, job.target, job.orientation);
                done = true;
            } catch (const std::exception&) {
                // Nothing may leave a worker thread; the caller's own attempt reports the failure.
                QFile::remove(job.target);
            }
        }
        const std::lock_guard lock(mutex);
        made[index] = done;
        changed.notify_all();
    }
}

bool TUprightCopies::Made(const QString& target) {
    const auto found =
        std::find_if(jobs.begin(), jobs.end(), [&](const Job& job) { return job.target == target; });
    if (found == jobs.end())
        return false;
    const size_t index = size_t(found - jobs.begin());
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return made[index].has_value(); });
    return *made[index];
}
