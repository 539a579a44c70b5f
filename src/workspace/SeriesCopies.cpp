#include "SeriesCopies.h"

#include "Codecs.h"
#include "WorkspaceFiles.h"

#include <QFile>

#include <algorithm>
#include <exception>

namespace {

// Makes one copy within the worker's memory, or leaves it (false) to the caller.
bool MakeCopy(const TSeriesCopies::Job& job) {
    constexpr qint64 share = TSeriesCopies::kWorkerBytes;
    if (job.orientation > 0) {
        // A turn holds the picture's coefficients or pixels and an encoding of them: about six
        // bytes a pixel.
        if (qint64(job.size.width()) * job.size.height() * 6 > share)
            return false;
        WorkspaceFiles::CopyUprightIntoWorkspace(job.source, job.target, job.orientation);
        return true;
    }
    // The decode is refused before it takes more than the share; what follows it holds the
    // picture and its encoding (less than the picture again), which the decode's own buffers
    // may not have covered.
    const Codecs::LoadedPicture picture = Codecs::ReadPicture(job.source, QSize(), share);
    const QImage& image = picture.image;
    if (qint64(image.sizeInBytes()) * 2 > share || image.width() > Codecs::kMaxJpegSide ||
        image.height() > Codecs::kMaxJpegSide)
        return false;
    Codecs::WritePicture(image, job.target, Codecs::kFormatJpeg422, 24, 2, picture.metadata);
    return true;
}

} // namespace

TSeriesCopies::TSeriesCopies(std::vector<Job> jobs) : jobs(std::move(jobs)), made(this->jobs.size()) {
    if (this->jobs.empty())
        return;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count =
        std::min<size_t>({cores, this->jobs.size(), size_t(kWorkersBytes / kWorkerBytes)});
    for (size_t i = 0; i < count; ++i)
        workers.emplace_back([this](std::stop_token stop) { Work(stop); });
}

TSeriesCopies::~TSeriesCopies() {
    const std::lock_guard lock(mutex);
    for (; next < jobs.size(); ++next)
        made[next] = false;
    changed.notify_all();
}

void TSeriesCopies::Work(std::stop_token stop) {
    for (;;) {
        size_t index = 0;
        {
            const std::lock_guard lock(mutex);
            if (stop.stop_requested() || next >= jobs.size())
                return;
            index = next++;
        }
        bool done = false;
        try {
            done = MakeCopy(jobs[index]);
        } catch (const std::exception&) {
            // Nothing may leave a worker thread; the caller's own attempt reports the failure.
        }
        if (!done)
            QFile::remove(jobs[index].target);
        const std::lock_guard lock(mutex);
        made[index] = done;
        changed.notify_all();
    }
}

bool TSeriesCopies::Made(const QString& target) {
    const auto found =
        std::find_if(jobs.begin(), jobs.end(), [&](const Job& job) { return job.target == target; });
    if (found == jobs.end())
        return false;
    const size_t index = size_t(found - jobs.begin());
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return made[index].has_value(); });
    return *made[index];
}
