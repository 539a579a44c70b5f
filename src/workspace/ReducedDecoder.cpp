#include "ReducedDecoder.h"

#include "Thumbnail.h"

#include <algorithm>
#include <exception>

namespace {

std::optional<TPreparedPicture> Prepare(const TReducedDecoder::Job& job, qint64 maxBytes) {
    // A picture that cannot be read, or not within the worker's memory, gets nothing prepared;
    // the caller then reads it itself and meets the error there.
    try {
        if (job.ready && !job.ready())
            return std::nullopt;
        std::optional<Codecs::LoadedPicture> camera;
        if (job.cameraThumbnail)
            camera = Thumbnail::CameraThumbnail(job.path, job.minSize);
        TPreparedPicture prepared{camera ? std::move(*camera) : Codecs::ReadPicture(job.path, job.minSize, maxBytes),
                                  QImage()};
        if (job.finishBytes &&
            qint64(prepared.picture.image.sizeInBytes()) + job.finishBytes(prepared.picture) > maxBytes)
            return std::nullopt;
        if (job.finish)
            prepared.made = job.finish(prepared.picture);
        return prepared;
    } catch (const std::exception&) {
        // Nothing may leave a worker thread; the caller's own attempt reports the failure.
        return std::nullopt;
    }
}

qint64 BytesOf(const std::optional<TPreparedPicture>& result) {
    return result ? qint64(result->picture.image.sizeInBytes() + result->made.sizeInBytes()) : 0;
}

} // namespace

TReducedDecoder::TReducedDecoder(std::vector<Job> jobs) {
    queue.reserve(jobs.size());
    for (Job& job : jobs)
        queue.push_back(Slot{std::move(job), std::nullopt, 0, false, false});
    if (queue.empty())
        return;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::min<size_t>(cores, queue.size());
    // Many cores share the workers' memory: each decode gets less, and more are left to the caller.
    workerBytes = std::max<qint64>(16LL << 20, kWorkersBytes / qint64(count));
    for (size_t i = 0; i < count; ++i)
        workers.emplace_back([this](std::stop_token stop) { Work(stop); });
}

void TReducedDecoder::Release(Slot& slot) {
    heldBytes -= slot.bytes;
    slot.bytes = 0;
    slot.result.reset();
}

void TReducedDecoder::Work(std::stop_token stop) {
    std::unique_lock lock(mutex);
    for (;;) {
        // Wakes for a stop request too; false then.
        if (!changed.wait(lock, stop, [this] {
                return nextToStart < queue.size() && nextToStart < nextToTake + kMaxAhead &&
                       heldBytes < kHeldBytes;
            }))
            return;
        const size_t index = nextToStart++;
        const Job job = queue[index].job;
        lock.unlock();
        std::optional<TPreparedPicture> result = Prepare(job, job.maxBytes > 0 ? job.maxBytes : workerBytes);
        lock.lock();
        Slot& slot = queue[index];
        // A job skipped while it ran is not kept.
        if (!slot.dropped) {
            slot.bytes = BytesOf(result);
            heldBytes += slot.bytes;
            slot.result = std::move(result);
        }
        slot.done = true;
        changed.notify_all();
    }
}

std::optional<TPreparedPicture> TReducedDecoder::Take(const QString& name) {
    std::unique_lock lock(mutex);
    const auto found = std::find_if(queue.begin() + std::ptrdiff_t(nextToTake), queue.end(),
                                    [&](const Slot& slot) { return slot.job.name == name; });
    if (found == queue.end())
        return std::nullopt;
    const size_t index = size_t(found - queue.begin());
    for (size_t skipped = nextToTake; skipped < index; ++skipped) {
        Release(queue[skipped]);
        queue[skipped].dropped = true;
    }
    nextToTake = index + 1;
    if (nextToStart <= index) {
        // Not started yet (the jobs before it were skipped): decode it here.
        nextToStart = index + 1;
        const Job job = queue[index].job;
        const qint64 maxBytes = job.maxBytes > 0 ? job.maxBytes : workerBytes;
        lock.unlock();
        changed.notify_all();
        return Prepare(job, maxBytes);
    }
    changed.notify_all();
    changed.wait(lock, [&] { return queue[index].done; });
    std::optional<TPreparedPicture> result = std::move(queue[index].result);
    Release(queue[index]);
    changed.notify_all();
    return result;
}
