#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"

namespace game {

// Keeps the reference view (referenceSize about the camera) whole on any window, as the
// canvases keep their 1080 x 1920 reference whole: a wider window shows more at the sides,
// a taller one more above and below. The background is scaled to cover the whole view,
// standing on its bottom edge.
class ViewFit : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> background;  // has a SpriteRenderer; may be unset
  engine::Vec2 referenceSize{9, 16};            // the view kept whole, in world units

  // The camera's half height on a screen of this aspect (width / height).
  float HalfHeightFor(float aspect) const;

  static const engine::ReferenceField<ViewFit> kReferences[];

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 protected:
  void OnStart() override { Fit(); }
  void OnFrame() override { Fit(); }

 private:
  void Fit();
};

inline const engine::ReferenceField<ViewFit> ViewFit::kReferences[] = {
    engine::Reference<&ViewFit::background>("background"),
};

}  // namespace game
