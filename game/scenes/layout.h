#pragma once

#include "engine/core/math.h"

// Where the run scene's world objects sit, in world units (metres). Shared by the scene
// builders and their tests.
//
// The reference screen is 9 x 16 units (1080 x 1920 canvas units, 120 per unit), centred on
// the camera: the HUD's top band lies above the box's rim, its bottom band below the floor.
namespace game::layout {

inline constexpr float kCanvasUnitsPerWorldUnit = 120;
inline constexpr engine::Vec2 kReferenceSize{9, 16};
inline constexpr engine::Vec2 kCameraPosition{0, 0.4f};

// The box: its object stands half a unit above the floor's centre line, so that a taller box
// (its vertical scale raised, its position raised by half the change) keeps its floor in place.
inline constexpr float kBoxInnerWidth = 7;
inline constexpr float kWallThickness = 0.35f;
inline constexpr float kFloorThickness = 0.4f;
inline constexpr float kFloorTop = -5.3f;
inline constexpr float kFloorCentre = kFloorTop - kFloorThickness / 2;
inline constexpr engine::Vec2 kBoxPosition{0, kFloorCentre + 0.5f};

// The dropper and the hanging fruit: a fruit hangs with its top at the claw.
inline constexpr float kStampY = 5.2f;
inline constexpr engine::Vec2 kStampSize{1.6f, 1.12f};
inline constexpr float kClawY = kStampY - kStampSize.y / 2;
// The dropper's range: the largest fruit that can hang (1.33 across) clears the walls.
inline constexpr float kDropperRange = 2.8f;

// The overflow zone spans the box from the warning line up to the walls' top. Everything a
// drop passes through lies below the hanging fruit, so the zone has to sit above it: only a
// pile rising past the claw reaches the line.
inline constexpr float kOverflowLineY = kClawY + 0.22f;
inline constexpr float kWallTop = kOverflowLineY + 1.1f;

// Whatever leaves the box falls into this zone, far below the screen, and is removed.
inline constexpr float kKillZoneY = -14;
inline constexpr engine::Vec2 kKillZoneSize{80, 4};

}  // namespace game::layout
