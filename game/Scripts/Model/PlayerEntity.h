#pragma once

#include <string>

// A player's figures as a data asset. Declared for the data's sake; nothing reads or writes it.
struct PlayerEntity {
  int Point = 0;
  int Level = 0;
  int Experience = 0;
  std::string sprite;  // sprite name
};
