#pragma once

#include <span>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The game-over panel's own moment, beside the figures the run controller writes: the coins
// the run earned, and, when the score beat the best the run began with, a burst behind a
// "new best" ribbon whose figure counts up from the old best, then a sound of its own once the
// game-over sound has played. On unscaled time: the run's clock stands still by then.
class GameOverMoment : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> coinsText;       // "本局金币 +N"
  engine::Ref<engine::SceneObject> newBest;  // the ribbon and its figure; shown for a new best
  engine::Ref<engine::Text> newBestFigure;   // counts up to the score
  engine::Ref<engine::Image> burst;          // grows and fades behind the ribbon
  engine::ClipRef newBestClip;               // may be empty
  float soundDelay = 0;                      // the game-over sound's length

  // bestBefore: the best as the run began; a second call (a merge of the last step) updates
  // the figures, and the sound still plays once.
  void Show(int bestBefore, int score, int coins);

  static const engine::ReferenceField<GameOverMoment> kReferences[];
  // The new best's sound goes through the scene's audio manager when there is one.
  static constexpr engine::Use kUses[] = {{"AudioManager", engine::ReferenceNeed::Optional}};
  std::span<const engine::Use> Uses() const override { return kUses; }

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 private:
  engine::Routine Celebrate(int from, int to);

  bool soundPlayed = false;
};

inline const engine::ReferenceField<GameOverMoment> GameOverMoment::kReferences[] = {
    engine::Reference<&GameOverMoment::coinsText>("coinsText"),
    engine::Reference<&GameOverMoment::newBest>("newBest"),
    engine::Reference<&GameOverMoment::newBestFigure>("newBestFigure"),
    engine::Reference<&GameOverMoment::burst>("burst"),
};
