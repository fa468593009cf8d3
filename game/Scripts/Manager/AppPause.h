#pragma once

#include "engine/core/behaviour.h"

// Pauses a playing run when the application loses focus or goes to the background, as
// players expect of a phone game. An open offer, the pause menu or a finished run stay as
// they are; coming back never resumes by itself, the pause menu is there to go on from.
class AppPause : public engine::Behaviour {
 protected:
  void OnFrame() override;
};
