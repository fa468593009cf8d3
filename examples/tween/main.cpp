// A tween: a fruit moved, scaled and faded with easing, the next step started by each
// completion callback. The faint dots it leaves every tenth of a second show the easing:
// they bunch up where the motion slows down.
//
//   example_tween                             a window, looping
//   example_tween --headless --frames 130 --screenshot tween.png

#include <string_view>

#include "common/example_app.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_runner.h"

using namespace engine;

constexpr Vec3 kStart{-1.6f, -3, 0};
constexpr Vec3 kEnd{1.2f, 2.6f, 0};

class Show : public Behaviour {
 protected:
  void OnStart() override { Go(); }

  // Leaves a faint dot where the fruit is, gone after 2.5 seconds.
  void OnFrame() override {
    untilDot_ -= GetTime().DeltaTime();
    if (untilDot_ > 0) return;
    untilDot_ = 0.1f;
    SceneObject& dot = GetScene().CreateObject("Dot");
    dot.SetPosition(Owner().Position());
    auto& art = dot.AddComponent<SpriteRenderer>(SpriteNamed("fruit_01"));
    art.SetDrawSize({0.25f, 0.25f});
    art.SetColor({1, 1, 1, 0.4f});
    art.SetLayer(-1);  // under the fruit
    Destroy(dot, 2.5f);
  }

 private:
  const engine::Sprite* SpriteNamed(std::string_view name) const {
    return GetWorld().Get<SpriteLibrary>().Get(name);
  }
  TweenRunner& Tweens() const { return GetWorld().Get<TweenRunner>(); }
  SpriteRenderer& Art() const { return *Owner().GetComponent<SpriteRenderer>(); }

  // 1. To the top right, slowing down at the end (out-quad), while it grows to twice its size
  //    (in-out sine: slow, fast, slow).
  void Go() {
    Tweens().Move(Owner(), kEnd, 1.5f, {.ease = Ease::OutQuad});
    // The callback uses this behaviour: owner stops the tween silently if it is destroyed.
    Tweens().Scale(Owner(), {2, 2, 1}, 1.5f,
                   {.ease = Ease::InOutSine, .onComplete = [this] { Arrived(); }, .owner = this});
  }

  // 2. There it turns into the next fruit and fades out.
  void Arrived() {
    Art().SetSprite(SpriteNamed("fruit_07"));
    Tweens().Fade(Art(), 0, 1.0f,
                  {.ease = Ease::InSine, .onComplete = [this] { Restart(); }, .owner = this});
  }

  // 3. Back to the start, and again.
  void Restart() {
    Owner().SetPosition(kStart);
    Owner().SetLocalScale({1, 1, 1});
    Art().SetSprite(SpriteNamed("fruit_06"));
    Art().SetColor({1, 1, 1, 1});
    Go();
  }

  float untilDot_ = 0;
};

void BuildTween(Scene& scene) {
  SceneObject& view = scene.CreateObject("Camera");
  auto& camera = view.AddComponent<Camera>();
  camera.SetBackgroundColor({0.9f, 0.95f, 1, 1});

  SceneObject& fruit = scene.CreateObject("Fruit");
  fruit.SetPosition(kStart);
  fruit.AddComponent<SpriteRenderer>(scene.GetWorld().Get<SpriteLibrary>().Get("fruit_06"));
  fruit.AddComponent<Show>();
}

int main(int argc, char** argv) {
  return examples::Run({.title = "Tween", .build = BuildTween}, argc, argv);
}
