// A pile of circles falling into a box: rigid bodies, circle and box colliders, sprites.
//
//   example_physics_pile                      a window
//   example_physics_pile --headless --frames 300 --screenshot pile.png

#include <string>

#include "common/example_app.h"
#include "engine/core/behaviour.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

// A wooden plank: a sprite stretched to its size and a box collider of the same size. With no
// RigidBody on its object the collider is static: it never moves.
void AddPlank(Scene& scene, const std::string& sprite, Vec2 center, Vec2 size) {
  SceneObject& plank = scene.CreateObject(sprite);
  plank.SetPosition(center);
  auto& art = plank.AddComponent<SpriteRenderer>(scene.GetWorld().Get<SpriteLibrary>().Get(sprite));
  art.SetDrawSize(size);
  plank.AddComponent<BoxCollider>().SetSize(size);
}

// Drops a fruit every tenth of a second, from a random place above the box, until the box
// holds kCount of them.
class Dropper : public Behaviour {
 public:
  static constexpr int kCount = 40;

 protected:
  void OnFrame() override {
    untilNext_ -= GetTime().DeltaTime();
    if (untilNext_ > 0 || dropped_ == kCount) return;
    untilNext_ = 0.1f;
    ++dropped_;

    float radius = Random::Range(0.22f, 0.45f);
    SceneObject& fruit = GetScene().CreateObject("Fruit" + std::to_string(dropped_));
    fruit.SetPosition({Random::Range(-1.8f, 1.8f), 5.5f, 0});
    // Any of the game's first five fruits; the sprite's size is its diameter.
    std::string sprite = "fruit_0" + std::to_string(Random::Range(1, 6));
    auto& art = fruit.AddComponent<SpriteRenderer>(GetWorld().Get<SpriteLibrary>().Get(sprite));
    art.SetDrawSize({2 * radius, 2 * radius});
    fruit.AddComponent<RigidBody>();  // dynamic: gravity and contacts move it
    auto& shape = fruit.AddComponent<CircleCollider>();
    shape.SetRadius(radius);
    shape.SetBounciness(0.3f);
  }

 private:
  float untilNext_ = 0;
  int dropped_ = 0;
};

void BuildPile(Scene& scene) {
  // The camera shows 12 units from bottom to top, centred on (0, 0.5).
  SceneObject& view = scene.CreateObject("Camera");
  view.SetPosition({0, 0.5f, 0});
  auto& camera = view.AddComponent<Camera>();
  camera.SetOrthographicSize(6);
  camera.SetBackgroundColor({0.99f, 0.9f, 0.8f, 1});

  // An open box, 4.4 units wide inside.
  AddPlank(scene, "box_floor", {0, -4.2f}, {5.2f, 0.4f});
  AddPlank(scene, "box_wall", {-2.4f, -1.4f}, {0.4f, 6});
  AddPlank(scene, "box_wall", {2.4f, -1.4f}, {0.4f, 6});

  scene.CreateObject("Dropper").AddComponent<Dropper>();
}

int main(int argc, char** argv) {
  Random::Seed(7);  // the same pile every run
  return examples::Run({.title = "Physics pile", .build = BuildPile}, argc, argv);
}
