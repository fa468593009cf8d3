/*
 * Reduces Box2D's callbacks per fixture pair to one entry per pair that starts to touch. Resolve
 * gives both callbacks the same key for the same pair; BeginContact counts up under it in
 * touching_ and EndContact counts down. Entries collect until PhysicsWorld takes them after the
 * step, when handlers may change the world.
 */
#include "engine/physics/contact_recorder.h"

#include <algorithm>
#include <utility>

#include "engine/physics/body_link.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace engine {

// The two sides of a contact, ordered: for a trigger pair the trigger comes first.
struct ContactRecorder::Sides {
  b2Fixture* fixture[2] = {};
  Collider* collider[2] = {};
  BodyLink* link[2] = {};
  Key key;
};

bool ContactRecorder::Resolve(b2Contact* contact, Sides& s) {
  b2Fixture* fixtures[2] = {contact->GetFixtureA(), contact->GetFixtureB()};
  for (int i = 0; i < 2; ++i) {
    s.fixture[i] = fixtures[i];
    s.collider[i] = reinterpret_cast<Collider*>(fixtures[i]->GetUserData().pointer);
    s.link[i] = reinterpret_cast<BodyLink*>(fixtures[i]->GetBody()->GetUserData().pointer);
    if (!s.collider[i] || !s.link[i]) return false;
  }
  bool sensor[2] = {fixtures[0]->IsSensor(), fixtures[1]->IsSensor()};
  if (!sensor[0] && !sensor[1]) {
    // Makes the key independent of Box2D's A and B: bodies 7 and 3 give {3, 7, false} either way
    // round.
    if (s.link[0]->serial > s.link[1]->serial) {
      std::swap(s.fixture[0], s.fixture[1]);
      std::swap(s.collider[0], s.collider[1]);
      std::swap(s.link[0], s.link[1]);
    }
    s.key = {s.link[0]->serial, s.link[1]->serial, false};
    return true;
  }
  // Two triggers: the one made first is the zone, so that both ends of the pair agree.
  bool firstIsZone = sensor[0] && (!sensor[1] || s.collider[0]->serial_ < s.collider[1]->serial_);
  if (!firstIsZone) {
    std::swap(s.fixture[0], s.fixture[1]);
    std::swap(s.collider[0], s.collider[1]);
    std::swap(s.link[0], s.link[1]);
  }
  // The zone counts as a collider, the visitor as a body: zone 5 and body 9 give {5, 9, true} for
  // each solid collider of that body.
  s.key = {s.collider[0]->serial_, s.link[1]->serial, true};
  return true;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  Sides s;
  if (!Resolve(contact, s)) return;
  // A new key starts at 0, so the first fixture pair gets past; a second finds 1 and just counts.
  if (touching_[s.key]++ > 0) return;

  Entry entry;
  entry.trigger = s.key.trigger;
  entry.first = Ref<Collider>(s.collider[0]);
  entry.second = Ref<Collider>(s.collider[1]);
  entry.firstBody = Ref<RigidBody>(s.link[0]->rigidBody);
  entry.secondBody = Ref<RigidBody>(s.link[1]->rigidBody);
  if (!entry.trigger) {
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    int count = contact->GetManifold()->pointCount;
    b2Vec2 sum(0, 0);
    for (int i = 0; i < count; ++i)
      sum += world.points[i];
    // With no points to average, the middle between the two body positions is used, which also
    // avoids dividing by 0.
    if (count == 0) {
      sum = s.link[0]->body->GetPosition() + s.link[1]->body->GetPosition();
      count = 2;
    }
    entry.point = {sum.x / static_cast<float>(count), sum.y / static_cast<float>(count)};
  }
  // Sorted again because a trigger pair puts the zone first, whatever its body's serial. Entries
  // then go by body pair, solid before trigger, then by the trigger's serial.
  uint64_t lo = std::min(s.link[0]->serial, s.link[1]->serial);
  uint64_t hi = std::max(s.link[0]->serial, s.link[1]->serial);
  entry.order[0] = lo;
  entry.order[1] = hi;
  entry.order[2] = entry.trigger ? 1 : 0;
  entry.order[3] = entry.trigger ? s.collider[0]->serial_ : 0;
  entries_.push_back(std::move(entry));
}

void ContactRecorder::EndContact(b2Contact* contact) {
  Sides s;
  if (!Resolve(contact, s)) return;
  auto it = touching_.find(s.key);
  if (it == touching_.end()) return;
  // Erased at 0 so that the map holds touching pairs only; the next touch counts from 0 again.
  if (--it->second <= 0) touching_.erase(it);
}

std::vector<ContactRecorder::Entry> ContactRecorder::TakeEntries() {
  std::vector<Entry> entries = std::move(entries_);
  entries_.clear();
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
    return std::lexicographical_compare(std::begin(x.order), std::end(x.order), std::begin(y.order),
                                        std::end(y.order));
  });
  return entries;
}

}  // namespace engine
