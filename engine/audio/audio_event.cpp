/*
 * Maps event kinds to fixed text; the string views point at literals, so callers may keep them.
 * Values outside the enum give "unknown".
 */
#include "engine/audio/audio_event.h"

namespace engine {

std::string_view AudioEventKindName(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::OneShot:
      return "oneshot";
    case AudioEventKind::Play:
      return "play";
    case AudioEventKind::Stop:
      return "stop";
    case AudioEventKind::Scheduled:
      return "scheduled";
  }
  return "unknown";
}

}  // namespace engine
