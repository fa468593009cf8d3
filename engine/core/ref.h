#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when code uses a reference that is unset or whose object is gone. The engine's
// guard catches it, writes one error line and lets the frame go on.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// Readable type name for messages, without namespaces ("Button", "SceneObject").
std::string ReadableTypeName(const std::type_info& type);

// Shared between an object and every handle to it; cleared when the object is deleted.
struct LiveToken {
  bool alive = true;
};

// Base of everything a handle can point to: scene objects and components.
class Tracked {
 public:
  Tracked() : token_(std::make_shared<LiveToken>()) {}
  virtual ~Tracked() { token_->alive = false; }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  const std::shared_ptr<LiveToken>& Token() const { return token_; }

 private:
  std::shared_ptr<LiveToken> token_;
};

// A weak, checked handle. It is live while set and its object has not been deleted.
// Using a handle that is not live throws MissingReference, so game code can be written
// as straight-line code and a missing object only ends the current callback.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object), token_(object ? object->Token() : nullptr) {}
  Ref(T& object) : object_(&object), token_(object.Token()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : object_(other.Get()), token_(object_ ? other.RawToken() : nullptr) {}

  bool IsLive() const { return object_ != nullptr && token_ && token_->alive; }
  explicit operator bool() const { return IsLive(); }

  // The object, or nullptr when the handle is not live.
  T* Get() const { return IsLive() ? object_ : nullptr; }

  T& operator*() const { return Checked(); }
  T* operator->() const { return &Checked(); }

  void Reset() {
    object_ = nullptr;
    token_.reset();
  }

  const std::shared_ptr<LiveToken>& RawToken() const { return token_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsLive(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T& Checked() const {
    if (!IsLive()) throw MissingReference(ReadableTypeName(typeid(T)));
    return *object_;
  }

  T* object_ = nullptr;
  std::shared_ptr<LiveToken> token_;
};

// Dereferences a plain pointer the same checked way (for lookups that may find nothing).
template <class T>
T& Checked(T* pointer) {
  if (!pointer) throw MissingReference(ReadableTypeName(typeid(T)));
  return *pointer;
}

}  // namespace engine
