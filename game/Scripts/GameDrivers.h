#pragma once

#include "engine/core/behaviour.h"

// A behaviour of the run's scene, beside InputManager and DestroyCheck, that does nothing:
// neither before its first frame nor per frame.
class GameDrivers : public engine::Behaviour {};
