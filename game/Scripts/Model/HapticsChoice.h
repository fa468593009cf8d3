#pragma once

// Whether the game buzzes the phone (on a merge, at game over), kept in a small record of its
// own, "haptics.json" in the data folder ({"on": true}), beside the language's and apart from
// the player record. On until the player switches it off.
namespace HapticsChoice {

inline constexpr const char* kFileName = "haptics.json";

// The saved choice, or on when none is saved (a bad file is moved aside, one error line).
bool Load();
// Writes the choice at once, atomically.
void Save(bool on);

// The choice in force: read from the data folder by Apply, changed by Choose.
bool On();
// Takes the saved choice (or on) into force; returns it.
bool Apply();
// Puts on into force without saving (a replay's watch keeps the player's).
void Set(bool on);
// The player's choice: in force from now on and saved; one plain line "Haptics: on" (or off).
void Choose(bool on);

}  // namespace HapticsChoice
