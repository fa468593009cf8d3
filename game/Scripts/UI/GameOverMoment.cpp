/*
 * Fills the game-over panel's coin line and, when the run set a new best, runs a per-frame routine
 * that counts the figure up, fades the burst and plays one sound. Show decides whether there is
 * anything to celebrate and restarts the routine; soundPlayed outlives each routine, so a restart
 * repeats the animation but not a sound already played.
 */
#include "game/Scripts/UI/GameOverMoment.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Model/GameTexts.h"

namespace {

constexpr float kCountSeconds = 1.0f;
constexpr float kBurstSeconds = 0.8f;

}  // namespace

void GameOverMoment::Show(int bestBefore, int score, int coins) {
  coinsText->SetText(FillIn(Tr("over.coins"), {std::to_string(coins)}));
  // Strictly greater: equalling the old best hides the ribbon.
  const bool beaten = score > bestBefore;
  newBest->SetActive(beaten);
  if (!beaten) return;
  // An earlier count would write the same figure and burst each frame, so it ends first.
  StopAllRoutines();
  StartRoutine(Celebrate(bestBefore, score));
}

engine::Routine GameOverMoment::Celebrate(int from, int to) {
  engine::Image& glow = *burst;
  engine::SceneObject& burstObject = glow.Owner();
  const engine::Color lit = glow.GetColor();
  // -1 is never waited for: the sound test below already fails once soundPlayed is set.
  float soundIn = soundPlayed ? -1 : soundDelay;
  for (float t = 0;; t += GetTime().UnscaledDeltaTime()) {
    const float counted = std::min(1.0f, t / kCountSeconds);
    // Eases out: fast at first, slowing onto the score.
    const float eased = 1 - (1 - counted) * (1 - counted);
    // From 120 to 200 at t = 0.5: counted 0.5, eased 0.75, so 120 + 60 = 180 is shown. The
    // subtraction is done in long long so that a wide gap cannot overflow int.
    const auto shown = static_cast<long long>(from) +
                       std::llround(eased * static_cast<float>(static_cast<long long>(to) - from));
    newBestFigure->SetText(std::to_string(shown));
    const float grown = std::min(1.0f, t / kBurstSeconds);
    // Halfway, at t = 0.4, the scale is 0.725 and the alpha 0.65 of its starting value.
    burstObject.SetLocalScale({0.4f + 0.65f * grown, 0.4f + 0.65f * grown, 1});
    glow.SetColor({lit.r, lit.g, lit.b, lit.a * (1 - grown * 0.7f)});
    // Marked as played even with no clip or no audio manager; otherwise the loop's exit condition
    // would never hold.
    if (!soundPlayed && t >= soundIn) {
      soundPlayed = true;
      if (newBestClip && AudioManager::Instance) AudioManager::Instance->PlaySound(newBestClip);
    }
    // A soundDelay longer than the count keeps the loop alive on its final values until the sound
    // is due.
    if (counted >= 1 && grown >= 1 && soundPlayed) break;
    co_await engine::NextFrame{};
  }
  // float cannot hold every integer above 16777216, so the exact score is written last.
  newBestFigure->SetText(std::to_string(to));
}

void GameOverMoment::DumpState(engine::Json& out) const {
  engine::DumpReferences<GameOverMoment>(*this, kReferences, out);
  out["soundPlayed"] = soundPlayed;
}

std::vector<engine::ReferenceView> GameOverMoment::ReferenceFields() const {
  return engine::ViewReferences<GameOverMoment>(*this, kReferences);
}
