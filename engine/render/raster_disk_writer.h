#pragma once

#include <SDL2/SDL.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/render/raster_disk_cache.h"

namespace engine {

// Writes sprite rasters into a RasterDiskCache after the frame that made them, so that a
// first launch is not slowed by its own cache: queued during a frame, handed over when the
// frame is done to a thread of its own, or, where no thread is wanted or can be had, written a
// few at a time after later frames. A write that fails or never happens costs only a
// rasterisation at a later launch. Queue may be called from several threads at once; the rest
// from the drawing thread.
class RasterDiskWriter {
 public:
  // What the one-thread path writes per frame at most (one bigger raster still goes whole).
  static constexpr size_t kBytesPerFrame = 4u << 20;

  RasterDiskWriter() = default;
  // Waits for the rasters handed over and writes those left.
  ~RasterDiskWriter();
  RasterDiskWriter(const RasterDiskWriter&) = delete;
  RasterDiskWriter& operator=(const RasterDiskWriter&) = delete;

  // Writes what is queued, then writes into cache from now on.
  void SetCache(RasterDiskCache cache);
  const RasterDiskCache& Cache() const { return cache_; }

  // Keeps surface (one more of SDL's references to it) to be stored under key; nothing
  // without a cache. Its pixels must not change from then on.
  void Queue(uint64_t key, SDL_Surface& surface);
  // The end of a frame: with threaded, hands what was queued to the writing thread; else
  // writes at most kBytesPerFrame of what earlier frames queued.
  void FrameDone(bool threaded);
  // Writes everything queued or handed over before returning.
  void Finish();

 private:
  struct Entry {
    uint64_t key;
    SDL_Surface* surface;
  };
  void WriteOne(const Entry& entry) const;
  bool StartThread();
  void Run();

  RasterDiskCache cache_{""};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Entry> queued_;  // made this frame
  std::deque<Entry> later_;   // made earlier, for the one-thread path to write
  std::deque<Entry> handed_;  // the thread's
  bool writing_ = false;      // the thread holds an entry it is writing
  bool written_ = false;      // something was written since the folder was last trimmed
  bool stop_ = false;
  std::thread thread_;
  bool noThread_ = false;  // a thread was asked for and could not be had
};

}  // namespace engine
