/*
 * Turns the FRUITBOX_BUILD macro into a function other files can call.
 */
#include "app/build_id.h"

#include "fruitbox_build_id.h"

namespace fruitbox {

const char* BuildId() {
  return FRUITBOX_BUILD;
}

}  // namespace fruitbox
