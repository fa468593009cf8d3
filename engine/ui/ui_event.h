#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/guard.h"
#include "engine/core/scene_object.h"

namespace engine {

using ListenerId = uint64_t;

// A control's notification (a button's click, a slider's new value) with two kinds of
// listeners: authored ones, bound when the scene or template is built, and ones that code
// adds at run time. RemoveAllListeners removes only the code-added ones, as the authored
// wiring is part of the scene. Invoke runs the authored listeners, then the code-added ones,
// each in the order added, each behind the engine's guard, over the list as it was when
// Invoke began: a listener may add or remove listeners, the change counts from the next
// Invoke. Owned by its control.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // owner and name only label error lines: "Button.onClick on PlayButton".
  UiEvent(const Component* owner, const char* name) : owner_(owner), name_(name) {}
  UiEvent(const UiEvent&) = delete;
  UiEvent& operator=(const UiEvent&) = delete;

  // For scene and template builders.
  void AddAuthoredListener(Listener listener) { Add(std::move(listener), true); }
  ListenerId AddListener(Listener listener) { return Add(std::move(listener), false); }
  // Removes one code-added listener; false when there is none with that id.
  bool RemoveListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->id == id && !it->authored) {
        listeners_.erase(it);
        return true;
      }
    }
    return false;
  }
  void RemoveAllListeners() {
    std::erase_if(listeners_, [](const Entry& e) { return !e.authored; });
  }

  int ListenerCount() const { return static_cast<int>(listeners_.size()); }
  int AuthoredListenerCount() const {
    return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(),
                                          [](const Entry& e) { return e.authored; }));
  }

  void Invoke(Args... args) const {
    // Shared so that a listener removed while it runs stays alive until it returns.
    std::vector<std::shared_ptr<const Listener>> snapshot;
    snapshot.reserve(listeners_.size());
    for (const Entry& e : listeners_) {
      if (e.authored) snapshot.push_back(e.listener);
    }
    for (const Entry& e : listeners_) {
      if (!e.authored) snapshot.push_back(e.listener);
    }
    if (snapshot.empty()) return;
    std::string where = Where();
    for (const auto& listener : snapshot) {
      Guard(where, [&] { (*listener)(args...); });
    }
  }

 private:
  struct Entry {
    ListenerId id;
    bool authored;
    std::shared_ptr<const Listener> listener;
  };

  ListenerId Add(Listener listener, bool authored) {
    ListenerId id = ++lastId_;
    listeners_.push_back({id, authored, std::make_shared<const Listener>(std::move(listener))});
    return id;
  }

  std::string Where() const {
    if (!owner_) return name_;
    return owner_->TypeName() + "." + name_ + " on " + owner_->Owner().Name();
  }

  const Component* owner_;
  const char* name_;
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace engine
