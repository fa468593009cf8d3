/*
 * Searches the layers in list order for an open panel, and answers the back key by clicking that
 * layer's close control.
 */
#include "engine/ui/panel_layers.h"

#include "engine/core/reference_fields.h"
#include "engine/core/scene_object.h"

namespace engine {

const PanelLayer* PanelLayers::TopOpen() const {
  for (const PanelLayer& layer : layers_) {
    // An empty panel reference counts as closed.
    if (layer.panel && layer.panel->ActiveInHierarchy()) return &layer;
  }
  return nullptr;
}

PanelLayers::Back PanelLayers::CloseTop() const {
  const PanelLayer* top = TopOpen();
  if (!top) return Back::NothingOpen;
  // Ends the search here, so a lower layer's close control is not clicked instead.
  if (!top->close) return Back::LeftToOwner;
  top->close->onClick.Invoke();
  return Back::Closed;
}

Json ReferenceJson(const PanelLayers& layers) {
  Json out = Json::array();
  for (const PanelLayer& layer : layers.Layers())
    out.push_back({{"panel", ReferenceJson(layer.panel)}, {"close", ReferenceJson(layer.close)}});
  return out;
}

}  // namespace engine
