/*
 * Looks sprites up by slot or by name over borrowed pointers; a nullptr from At means either a bad
 * index, which is logged, or an empty slot, which is not.
 */
#include "engine/render/sprite_atlas.h"

#include "engine/core/log.h"

namespace engine {

const Sprite* SpriteAtlas::At(int index) const {
  if (index < 0 || index >= Count()) {
    Log::Error("SpriteAtlas " + name + ": no sprite at index " + std::to_string(index) + " (has " +
               std::to_string(Count()) + ")");
    return nullptr;
  }
  return sprites[static_cast<size_t>(index)];
}

const Sprite* SpriteAtlas::Find(std::string_view spriteName) const {
  for (const Sprite* sprite : sprites) {
    if (sprite && sprite->name == spriteName) return sprite;
  }
  return nullptr;
}

}  // namespace engine
