#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"

namespace engine {

// The application's sprites, by name: "fruit_01" is the file fruit_01.svg of the folder.
// A sprite is read on first use and owned by the library for its whole life, so the
// pointers it hands out stay valid (also when the library is moved).
//
// A new sprite's size is its view box in world units at kViewUnitsPerWorldUnit (a fruit's
// 100 x 100 view box is 1 x 1), its pivot the centre; scene code may change both.
class SpriteLibrary {
 public:
  static constexpr float kViewUnitsPerWorldUnit = 100;

  // A library with no folder yet (see SetFolder).
  SpriteLibrary() = default;
  explicit SpriteLibrary(std::string folder);

  const std::string& Folder() const { return folder_; }
  // Where sprites not read yet are looked for; sprites already read stay as they are.
  void SetFolder(std::string folder) { folder_ = std::move(folder); }

  // The sprite of that name, read from the folder on first use. An unknown name, or a
  // file that is not a usable SVG, gives nullptr and an error line naming the file.
  const Sprite* Get(std::string_view name);

  // Changes a sprite's world size or pivot; nullptr (and the error line) when unknown.
  const Sprite* SetSize(std::string_view name, Vec2 size);
  const Sprite* SetPivot(std::string_view name, Vec2 pivot);

  // Reads every SVG of the folder not read yet; returns how many sprites are loaded.
  int LoadAll();
  // Names of the sprites read so far, sorted.
  std::vector<std::string> Names() const;

  // An atlas of the named sprites in that order; an unknown name leaves a nullptr slot.
  SpriteAtlas MakeAtlas(std::string atlasName, const std::vector<std::string>& spriteNames);

 private:
  Sprite* Load(std::string_view name);

  std::string folder_;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
  std::map<std::string, std::string, std::less<>> failed_;  // name -> why; not read again
};

}  // namespace engine
