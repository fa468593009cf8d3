#pragma once

#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/shared_slot.h"

class GameEventMain;

// One event of the hub: an ordered list of handlers that a raise calls in order.
//
// A handler is a target and one of its operations. Handlers are equal when target and
// operation are equal, so unsubscribing with a handler built afresh removes the one built at
// subscription. The same handler may be in the list more than once.
//
// The list is never changed in place: subscribing and unsubscribing build a new list and swap
// it in with one compare-and-swap (engine::SharedSlot), so both are safe from inside a handler (and
// from another thread), and a raise always runs the list as it was when the raise began.
//
// Subscribers unsubscribe before they are deleted. As a safety net, a handler whose target is
// a scene object or component that has been deleted is skipped by every raise.
template <class... Args>
class GameEvent {
 public:
  using Function = std::function<void(Args...)>;

  // Appends target's operation method (a member function pointer).
  template <class T, class Method>
  requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, T*, Args...>
  void Subscribe(T* target, Method method) {
    Handler handler = MakeHandler(target, MethodKey::Of(method));
    handler.call = [target, method](Args... args) { std::invoke(method, target, args...); };
    Append(std::move(handler));
  }

  // Removes the last entry equal to (target, method); does nothing when there is none.
  template <class T, class Method>
  requires std::is_member_function_pointer_v<Method>
  void Unsubscribe(T* target, Method method) {
    RemoveLast(MakeHandler(target, MethodKey::Of(method)));
  }

  // Appends a function handler owned by owner. All function handlers of one owner are equal:
  // an owner that needs several on one event should subscribe member operations instead.
  template <class Owner>
  void Subscribe(Owner* owner, Function function) {
    Handler handler = MakeHandler(owner, MethodKey{});
    handler.call = std::move(function);
    Append(std::move(handler));
  }

  // Removes the last function handler of owner; does nothing when there is none.
  template <class Owner>
  void Unsubscribe(Owner* owner) {
    RemoveLast(MakeHandler(owner, MethodKey{}));
  }

  // The number of handlers in the list now.
  int Count() const {
    auto list = handlers_.load();
    return list ? static_cast<int>(list->size()) : 0;
  }

 private:
  friend class GameEventMain;

  // Identifies a member operation; empty for function handlers.
  struct MethodKey {
    std::type_index type = typeid(void);
    std::any method;
    bool (*same)(const std::any&, const std::any&) = nullptr;

    template <class Method>
    static MethodKey Of(Method method) {
      return {typeid(Method), method, [](const std::any& a, const std::any& b) {
                return std::any_cast<Method>(a) == std::any_cast<Method>(b);
              }};
    }
    bool operator==(const MethodKey& other) const {
      return type == other.type && (same == nullptr || same(method, other.method));
    }
  };

  struct Handler {
    const void* target = nullptr;
    std::shared_ptr<engine::LiveToken> alive;  // set when the target is a tracked object
    MethodKey method;
    Function call;

    bool Gone() const { return alive && !alive->alive; }
    bool SameAs(const Handler& other) const {
      return target == other.target && method == other.method;
    }
  };
  using List = std::vector<Handler>;

  template <class T>
  static Handler MakeHandler(T* target, MethodKey method) {
    Handler handler;
    handler.target = static_cast<const void*>(target);
    if constexpr (std::is_base_of_v<engine::Tracked, T>) {
      if (target != nullptr) handler.alive = target->Token();
    }
    handler.method = std::move(method);
    return handler;
  }

  // Runs the handlers of the list as it is now, in order. A handler that throws ends the
  // raise there; the exception goes on to the raiser.
  void Raise(Args... args) const {
    std::shared_ptr<const List> list = handlers_.load();
    if (!list) return;
    for (const Handler& handler : *list) {
      if (!handler.Gone()) handler.call(args...);
    }
  }

  void Append(Handler handler) {
    Update([&](List& list) { list.push_back(handler); });
  }

  void RemoveLast(const Handler& handler) {
    Update([&](List& list) {
      for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->SameAs(handler)) {
          list.erase(std::next(it).base());
          return;
        }
      }
    });
  }

  // Builds the new list from the current one and swaps it in, retrying when another thread
  // swapped in between. Handlers of deleted targets are dropped on the way.
  template <class Change>
  void Update(Change change) {
    std::shared_ptr<const List> old = handlers_.load();
    for (;;) {
      auto next = std::make_shared<List>();
      if (old) {
        for (const Handler& handler : *old) {
          if (!handler.Gone()) next->push_back(handler);
        }
      }
      change(*next);
      if (handlers_.compare_exchange(old, std::shared_ptr<const List>(std::move(next)))) {
        return;
      }
    }
  }

  engine::SharedSlot<const List> handlers_;
};
