#pragma once

#include <string>

// One kind of fruit, shared by every fruit of that kind. Authored in the game's data; never
// changed in play.
struct FuriteEntity {
  int Id = 0;  // all lookups go by it; chain fruits carry their level as id
  std::string Name;
  int Point = 0;  // scored when two of this fruit merge, or when the invincible fruit takes it
  int Level = 0;  // rank in the merge chain
  float scaleSize = 1;  // the fruit's diameter in world units, read by the fruit templates
  std::string sprite;   // sprite name, looked up in the sprite library
};
