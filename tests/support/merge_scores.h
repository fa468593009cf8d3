#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/Scripts/Events/GameEventMain.h"

// The points of every merge that scored, read from the hub of each run: after a run has
// started (its first score change, to 0, comes with the frame that builds it), each score
// change is one merge. Call AfterFrame() from the runner's frame hook.
class MergeScores {
 public:
  MergeScores() = default;
  ~MergeScores() { Follow(nullptr); }
  MergeScores(const MergeScores&) = delete;
  MergeScores& operator=(const MergeScores&) = delete;

  void AfterFrame() {
    GameEventMain* hub = GameEventMain::current.Get();
    if (hub != hub_.Get()) Follow(hub);
  }

  const std::vector<int>& Points() const { return points_; }

  // What the merges paid: points / 10 + 1 coins each.
  long Coins() const {
    long coins = 0;
    for (int points : points_)
      coins += points / 10 + 1;
    return coins;
  }

 private:
  void Follow(GameEventMain* hub) {
    if (GameEventMain* old = hub_.Get()) old->OnScoreChange.Unsubscribe(this);
    hub_ = hub;
    score_ = 0;
    if (!hub) return;
    hub->OnScoreChange.Subscribe(this, [this](int score) {
      points_.push_back(score - score_);
      score_ = score;
    });
  }

  engine::Ref<GameEventMain> hub_;
  int score_ = 0;
  std::vector<int> points_;
};
