#pragma once

#include "engine/core/reference_fields.h"
#include "engine/ui/panel_layers.h"

// How the state dump shows a reference outside a behaviour's table of reference fields (state
// such as the cards of the open offer): the path of the object it points at (a control's or a
// label's own object), a template's name, or null when unset or gone; a list as a list, a
// back-key list as its layers. The same form as the table's, engine::ReferenceJson.
template <class T>
engine::Json DumpPath(const T& reference) {
  return engine::ReferenceJson(reference);
}

template <class List>
engine::Json DumpPaths(const List& list) {
  return engine::ReferenceJson(list);
}
