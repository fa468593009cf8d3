/*
 * Reads the current hub afresh on each call and only logs its absence, so callers must still test
 * for null.
 */
#include "game/Scripts/UI/HubCheck.h"

#include "engine/core/log.h"
#include "game/Scripts/Events/GameEventMain.h"

GameEventMain* HubOrComplain() {
  GameEventMain* hub = GameEventMain::current.Get();
  if (!hub) {
    engine::Log::Error(
        "GameEventMain.current is null. Make sure it is initialized before accessing it.");
  }
  return hub;
}
