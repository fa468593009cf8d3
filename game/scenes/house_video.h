#pragma once

#include <memory>

#include "engine/ads/house_sdk.h"
#include "game/Scripts/Ad/HouseVideo.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

// Builds the video for showing as a root of scene.
HouseVideo& BuildHouseVideo(engine::Scene& scene, std::shared_ptr<engine::HouseShowing> showing);

// Installs the built-in SDK in the world's ad system, its videos built in the active scene.
void InstallHouseAdSdk(engine::World& world, engine::HouseAdMode mode);
