/*
 * Turns names into sprites, keeping for each name tried either the sprite or its error line. Get
 * consults both maps before it calls Load, which files its result in one of them. The setters go
 * through Get, so they too can trigger a read. Since each sprite is a separate heap object, a
 * changed size or pivot shows at once through pointers handed out earlier.
 */
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/render/svg_document.h"

namespace engine {
namespace {

bool ReadFile(const std::string& path, std::string& out) {
  std::optional<std::string> bytes = ReadAsset(path);
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::string folder) : folder_(std::move(folder)) {}

const Sprite* SpriteLibrary::Get(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
  if (auto it = failed_.find(name); it != failed_.end()) {
    Log::Error(it->second);
    return nullptr;
  }
  return Load(name);
}

Sprite* SpriteLibrary::Load(std::string_view name) {
  const std::string path = folder_ + "/" + std::string(name) + ".svg";
  std::string why;
  std::string text;
  std::optional<SvgInfo> info;
  // A refused name never reaches the disk; info stays empty, so it takes the same failure path as
  // a missing or unusable file.
  if (name.empty() || name.find('/') != std::string_view::npos) {
    why = "not a sprite name";
  } else if (!ReadFile(path, text)) {
    why = "no such file";
  } else {
    info = ReadSvgInfo(text, &why);
  }
  if (!info) {
    std::string line =
        "SpriteLibrary: no sprite \"" + std::string(name) + "\" (" + path + ": " + why + ")";
    Log::Error(line);
    // Keeping the finished line lets Get log it again on later requests without reading the file.
    failed_.emplace(std::string(name), std::move(line));
    return nullptr;
  }
  auto sprite = std::make_unique<Sprite>();
  sprite->name = std::string(name);
  sprite->path = path;
  // A 200 x 100 view box gives an aspect of 2 and a size of 2 x 1 world units.
  sprite->aspect = info->viewWidth / info->viewHeight;
  sprite->size = {info->viewWidth / kViewUnitsPerWorldUnit,
                  info->viewHeight / kViewUnitsPerWorldUnit};
  Sprite* raw = sprite.get();
  // Callers must have checked that the name is absent: emplace keeps an existing entry, and raw
  // would then point at a destroyed sprite.
  sprites_.emplace(std::string(name), std::move(sprite));
  return raw;
}

const Sprite* SpriteLibrary::SetSize(std::string_view name, Vec2 size) {
  // Get reads the sprite if needed and logs a failure; the second lookup is there because Get
  // returns a const pointer.
  Get(name);
  auto it = sprites_.find(name);
  if (it == sprites_.end()) return nullptr;
  it->second->size = size;
  return it->second.get();
}

const Sprite* SpriteLibrary::SetPivot(std::string_view name, Vec2 pivot) {
  Get(name);
  auto it = sprites_.find(name);
  if (it == sprites_.end()) return nullptr;
  it->second->pivot = pivot;
  return it->second.get();
}

int SpriteLibrary::LoadAll() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (entry.path().extension() == ".svg") names.push_back(entry.path().stem().string());
  }
  if (error) Log::Error("SpriteLibrary: cannot list " + folder_ + ": " + error.message());
  // Directory order is unspecified, so sorting makes the order of loads and error lines
  // repeatable.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (!sprites_.contains(name) && !failed_.contains(name)) Load(name);
  }
  return static_cast<int>(sprites_.size());
}

std::vector<std::string> SpriteLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, sprite] : sprites_)
    names.push_back(name);
  return names;
}

SpriteAtlas SpriteLibrary::MakeAtlas(std::string atlasName,
                                     const std::vector<std::string>& spriteNames) {
  SpriteAtlas atlas{std::move(atlasName), {}};
  for (const std::string& name : spriteNames)
    atlas.sprites.push_back(Get(name));
  return atlas;
}

}  // namespace engine
