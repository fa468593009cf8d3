#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

// A named, ordered list of sprites, such as the fruits by level. A slot whose sprite could
// not be found stays nullptr so that the indices of the others do not shift. The sprites
// are not owned: they live in the sprite library.
struct SpriteAtlas {
  std::string name;
  std::vector<const Sprite*> sprites;

  int Count() const { return static_cast<int>(sprites.size()); }
  // The sprite at index, or nullptr with an error line when index is out of range.
  const Sprite* At(int index) const;
  // The first sprite of that name, or nullptr.
  const Sprite* Find(std::string_view spriteName) const;
};

}  // namespace engine
