#pragma once

class GameEventMain;

// The live hub, or nullptr after the error line every hub-following label writes when there
// is none.
GameEventMain* HubOrComplain();
