#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Collider;
class RigidBody;

// Box2D's contact listener: during a step it only writes down which pairs start touching;
// it never changes the world. Internal to the physics module.
//
// Box2D reports every fixture pair (and every child edge of a shape) on its own. The recorder
// counts the touching fixture pairs of each pair, so that a pair enters once however many
// fixtures touch, and enters again only after all of them separated. A solid pair is two
// bodies; a trigger pair is a trigger collider and the body that entered it.
class ContactRecorder : public b2ContactListener {
 public:
  struct Entry {
    bool trigger = false;
    Ref<Collider> first;  // the trigger, for a trigger entry
    Ref<Collider> second;
    Ref<RigidBody> firstBody;  // unset for a static body of a collider's own
    Ref<RigidBody> secondBody;
    Vec2 point;  // solid contacts: where they touch
    uint64_t order[4] = {};
  };

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // The entries since the last call, in the creation order of their bodies (never in the
  // order of Box2D's internal lists or of addresses).
  std::vector<Entry> TakeEntries();

 private:
  struct Key {
    uint64_t a = 0;
    uint64_t b = 0;
    bool trigger = false;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b) ^ (k.trigger ? 1u : 0u);
    }
  };
  struct Sides;

  static bool Resolve(b2Contact* contact, Sides& sides);

  std::unordered_map<Key, int, KeyHash> touching_;  // looked up only, never walked
  std::vector<Entry> entries_;
};

}  // namespace engine
