#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The keys the game reads. Letters and digits name the character on the key, whatever the
// keyboard layout. The Android back button arrives as Escape.
// clang-format off
enum class Key {
  Space,
  Escape,
  Return,
  Left,
  Right,
  Up,
  Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::Num9) + 1;

// "Space", "Escape", "Return", "Left", "Right", "Up", "Down", "A".."Z", "0".."9": the names
// scripts use.
std::string_view KeyName(Key key);
// The key of a script name (exact case), or nothing.
std::optional<Key> ParseKey(std::string_view name);

}  // namespace engine
