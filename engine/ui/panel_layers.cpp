#include "engine/ui/panel_layers.h"

#include "engine/core/scene_object.h"

namespace engine {

const PanelLayer* PanelLayers::TopOpen() const {
  for (const PanelLayer& layer : layers_) {
    if (layer.panel && layer.panel->ActiveInHierarchy()) return &layer;
  }
  return nullptr;
}

PanelLayers::Back PanelLayers::CloseTop() const {
  const PanelLayer* top = TopOpen();
  if (!top) return Back::NothingOpen;
  if (!top->close) return Back::LeftToOwner;
  top->close->onClick.Invoke();
  return Back::Closed;
}

}  // namespace engine
