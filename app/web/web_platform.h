#pragma once

// What the browser adds to the game: the records' folder in IndexedDB, the browser's back
// action, the frame callback's bookkeeping. Everything else is the desktop's code.
#include <memory>

#include "engine/input/haptics.h"

namespace fruitbox::web {

// Where page.js mounts the records (IndexedDB through Emscripten's IDBFS).
inline constexpr const char* kRecordFolder = "/records";

// Every successful save marks the records for a flush, carried out at the end of that frame
// as one IndexedDB transaction, so that storage only ever holds a state between two frames
// (a purchase whole, never half of it).
void FlushRecordsAfterEverySave();
void FlushRecords();

// Around each frame of the game: the browser's back action goes in as the back key before it,
// and what the frame saved is flushed after it.
void BeforeFrame();
void AfterFrame();

// Tells the page that the first frame is on screen (its load time is measured to here).
void ReportFirstFrame();

// Replaces the game with one line of text on the page.
void ShowFatal(const char* text);

// The browser's vibration (navigator.vibrate) as the game's haptic device; a browser without
// one ignores it.
std::unique_ptr<engine::HapticDevice> BrowserVibration();

}  // namespace fruitbox::web
