/*
 * Maps keys to script names and back through one table built on first use, which both KeyName and
 * ParseKey read, so the two directions cannot disagree.
 */
#include "engine/input/key.h"

#include <array>
#include <string>

namespace engine {

namespace {

const std::array<std::string, kKeyCount>& Names() {
  static const std::array<std::string, kKeyCount> names = [] {
    std::array<std::string, kKeyCount> n;
    n[static_cast<int>(Key::Space)] = "Space";
    n[static_cast<int>(Key::Escape)] = "Escape";
    n[static_cast<int>(Key::Return)] = "Return";
    n[static_cast<int>(Key::Left)] = "Left";
    n[static_cast<int>(Key::Right)] = "Right";
    n[static_cast<int>(Key::Up)] = "Up";
    n[static_cast<int>(Key::Down)] = "Down";
    // Relies on A to Z being consecutive in Key: i = 2 fills Key::C with "C".
    for (int i = 0; i < 26; ++i)
      n[static_cast<int>(Key::A) + i] = std::string(1, char('A' + i));
    for (int i = 0; i < 10; ++i)
      n[static_cast<int>(Key::Num0) + i] = std::string(1, char('0' + i));
    return n;
  }();
  return names;
}

}  // namespace

std::string_view KeyName(Key key) {
  int index = static_cast<int>(key);
  // The last valid index is 42 (Num9); a value cast from outside the enum gives "?" instead of
  // reading past the table.
  if (index < 0 || index >= kKeyCount) return "?";
  return Names()[static_cast<size_t>(index)];
}

std::optional<Key> ParseKey(std::string_view name) {
  const auto& names = Names();
  for (int i = 0; i < kKeyCount; ++i) {
    if (names[static_cast<size_t>(i)] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

}  // namespace engine
