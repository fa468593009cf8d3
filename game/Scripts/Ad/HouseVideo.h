#pragma once

#include <memory>
#include <vector>

#include "engine/ads/house_sdk.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

// The built-in SDK's video: a full-screen house ad of the game's own art (two fruits falling
// and merging into the next, over and over, under the title and a call to play), with a
// countdown, a skip control from 5 s on and a close control at the end. It sits on a top
// canvas over everything and takes every tap; it runs on unscaled time, so a paused game
// stays paused under it, and it removes itself once the showing is over.
class HouseVideo : public engine::Behaviour {
 public:
  static constexpr int kSortOrder = 1000;  // above every canvas of the game's scenes

  std::shared_ptr<engine::HouseShowing> showing;
  engine::Ref<engine::Image> FruitA;
  engine::Ref<engine::Image> FruitB;
  engine::Ref<engine::Image> Merged;
  engine::Ref<engine::Image> Pop;
  engine::Ref<engine::Text> Countdown;
  engine::Ref<engine::SceneObject> CountdownBadge;
  engine::Ref<engine::SceneObject> SkipButton;
  engine::Ref<engine::SceneObject> CloseButton;

  // Lays the picture out for t seconds of animation and the showing's state.
  void Animate(double t);

  static const engine::ReferenceField<HouseVideo> kReferences[];

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 protected:
  void OnFrame() override;
  void OnDestroy() override;

 private:
  double animationTime = 0;
  int shownLevel = 0;  // the fruit level the sprites are set for
};

inline const engine::ReferenceField<HouseVideo> HouseVideo::kReferences[] = {
    engine::Reference<&HouseVideo::FruitA>("FruitA"),
    engine::Reference<&HouseVideo::FruitB>("FruitB"),
    engine::Reference<&HouseVideo::Merged>("Merged"),
    engine::Reference<&HouseVideo::Pop>("Pop"),
    engine::Reference<&HouseVideo::Countdown>("Countdown"),
    engine::Reference<&HouseVideo::CountdownBadge>("CountdownBadge"),
    engine::Reference<&HouseVideo::SkipButton>("SkipButton"),
    engine::Reference<&HouseVideo::CloseButton>("CloseButton"),
};
