#include "engine/runtime/scene_warmup.h"

#include <vector>

#include "engine/core/guard.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/template_shelf.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/placement.h"

namespace engine {

void WarmScene(FrameRenderer& renderer, Scene& scene) {
  std::vector<const SceneObject*> roots;
  for (const auto& root : scene.Roots())
    roots.push_back(root.get());

  // The previews live as long as the warm-up: their pictures stay in the renderer's caches.
  Scene previews(scene.GetWorld(), scene.Name() + " templates");
  if (const TemplateShelf* shelf = scene.FindService<TemplateShelf>()) {
    previews.BuildInert([&](Scene& inert) {
      SceneObject& canvas = inert.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      for (const TemplateShelf::Entry& entry : shelf->All()) {
        auto dress = [&](SceneObject& copy) {
          if (!entry.dressing) return;
          Guard([&] { return "dressing a preview of " + entry.templ->name; },
                [&] { entry.dressing(copy); });
        };
        SceneObject& root = inert.Instantiate(*entry.templ, Vec3{});
        dress(root);
        const UiParts parts = UiParts::Of(root);
        // A piece of UI (not a canvas of its own) is sized by the canvas it is made under.
        if (parts.rect && !parts.canvas) dress(inert.Instantiate(*entry.templ, canvas));
      }
    });
    for (const auto& root : previews.Roots())
      roots.push_back(root.get());
  }
  renderer.Warm(roots, Camera::FindActive(scene));
}

}  // namespace engine
