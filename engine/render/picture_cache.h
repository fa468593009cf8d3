#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/render/render_target.h"

namespace engine {

// Pictures by key, bounded in count and bytes; when full, the least recently used go.
// Owns its pictures, which must all belong to one canvas that outlives the cache's
// contents (Clear the cache before the canvas goes).
template <class Key, class Hash>
class PictureCache {
 public:
  PictureCache(size_t maxEntries, size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}

  // The picture for key, now the most recently used; nullptr on a miss.
  const Picture* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->second.get();
  }

  // Older entries are evicted to stay within the limits; the new one always stays.
  const Picture* Insert(Key key, std::unique_ptr<Picture> picture) {
    if (auto it = index_.find(key); it != index_.end()) Erase(it->second);
    bytes_ += Bytes(*picture);
    lru_.emplace_front(std::move(key), std::move(picture));
    index_.emplace(lru_.front().first, lru_.begin());
    Trim();
    return lru_.front().second.get();
  }

  void SetLimits(size_t maxEntries, size_t maxBytes) {
    maxEntries_ = maxEntries;
    maxBytes_ = maxBytes;
    Trim();
  }

  void Clear() {
    index_.clear();
    lru_.clear();
    bytes_ = 0;
  }

  size_t Count() const { return lru_.size(); }
  size_t TotalBytes() const { return bytes_; }

 private:
  using List = std::list<std::pair<Key, std::unique_ptr<Picture>>>;

  static size_t Bytes(const Picture& p) {
    return static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4;
  }

  void Erase(typename List::iterator it) {
    bytes_ -= Bytes(*it->second);
    index_.erase(it->first);
    lru_.erase(it);
  }

  void Trim() {
    while (lru_.size() > 1 && (lru_.size() > maxEntries_ || bytes_ > maxBytes_)) {
      Erase(std::prev(lru_.end()));
    }
  }

  size_t maxEntries_;
  size_t maxBytes_;
  size_t bytes_ = 0;
  List lru_;
  std::unordered_map<Key, typename List::iterator, Hash> index_;
};

}  // namespace engine
