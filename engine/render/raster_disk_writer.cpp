#include "engine/render/raster_disk_writer.h"

#include <system_error>
#include <utility>

namespace engine {

RasterDiskWriter::~RasterDiskWriter() {
  Finish();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void RasterDiskWriter::SetCache(RasterDiskCache cache) {
  Finish();
  cache_ = std::move(cache);
}

void RasterDiskWriter::Queue(uint64_t key, SDL_Surface& surface) {
  if (!cache_.Enabled()) return;
  // A reference rather than a copy: the surface is not changed after it is made, and whoever
  // made it lets go of it before the frame is done, the writer only after.
  ++surface.refcount;
  std::lock_guard<std::mutex> lock(mutex_);
  queued_.push_back({key, &surface});
}

void RasterDiskWriter::WriteOne(const Entry& entry) const {
  cache_.Store(entry.key, *entry.surface);
  SDL_FreeSurface(entry.surface);
}

void RasterDiskWriter::FrameDone(bool threaded) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (threaded && !noThread_ && !queued_.empty() && (thread_.joinable() || StartThread())) {
    handed_.insert(handed_.end(), queued_.begin(), queued_.end());
    queued_.clear();
    lock.unlock();
    wake_.notify_all();
    return;
  }
  // The one-thread path writes what earlier frames made, the oldest first, a few megabytes a
  // frame, and trims the folder once all of it is written.
  size_t bytes = 0;
  const bool some = !later_.empty();
  while (!later_.empty() && bytes < kBytesPerFrame) {
    const Entry entry = later_.front();
    later_.pop_front();
    bytes += static_cast<size_t>(entry.surface->w) * static_cast<size_t>(entry.surface->h) * 4;
    WriteOne(entry);
  }
  if (some && later_.empty()) cache_.Trim();
  later_.insert(later_.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

bool RasterDiskWriter::StartThread() {
  try {
    thread_ = std::thread([this] { Run(); });
    return true;
  } catch (const std::system_error&) {
    noThread_ = true;
    return false;
  }
}

void RasterDiskWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !handed_.empty() || written_; });
    if (handed_.empty()) {
      if (written_) {
        // Finish waits for the trim too, so that the cache is not swapped under it.
        lock.unlock();
        cache_.Trim();
        lock.lock();
        written_ = false;
        wake_.notify_all();
        continue;
      }
      if (stop_) return;
      continue;
    }
    const Entry entry = handed_.front();
    handed_.pop_front();
    writing_ = true;
    lock.unlock();
    WriteOne(entry);
    lock.lock();
    writing_ = false;
    written_ = true;
  }
}

void RasterDiskWriter::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait(lock, [this] { return handed_.empty() && !writing_ && !written_; });
  if (queued_.empty() && later_.empty()) return;
  for (std::deque<Entry>* entries : {&later_, &queued_}) {
    for (const Entry& entry : *entries)
      WriteOne(entry);
    entries->clear();
  }
  cache_.Trim();
}

}  // namespace engine
