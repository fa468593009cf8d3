#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/core/single_instance.h"
#include "engine/core/template.h"
#include "engine/render/sprite_renderer.h"
#include "game/Scripts/Manager/FruitController.h"

// The merge resolver of the run's scene: removes a touching pair, creates the next level's
// fruit at their midpoint and scores it; also the arrow fruit passing through a fruit.
class LevelManager : public engine::SingleInstance<LevelManager> {
 public:
  // The merge chain: entry 0 is the fruit of level 1, entry i the fruit of level i + 1.
  // Not owned: templates live with the scene builder.
  std::vector<const FruitTemplate*> FuritePrefabs;
  const engine::Template* ScoreTextPrefab = nullptr;  // a text label, in or under a canvas
  const engine::Template* ExplosionPrefab = nullptr;

  // Resolves a pair that touched (or the arrow, fruit1, passing through fruit2).
  void CheckForCombination(FruitController& fruit1, FruitController& fruit2);
  // The chain's fruit of that level at (0, 10, 0); nothing for a level outside the chain.
  void SpawnFruit(int level);

  static const engine::ReferenceField<LevelManager> kReferences[];
  static constexpr engine::Use kUses[] = {{"AudioManager"}, {"GameManager"}};
  std::span<const engine::Use> Uses() const override { return kUses; }
  std::vector<engine::ReferenceView> ReferenceFields() const override;
  void DumpState(engine::Json& out) const override;

 protected:
  void OnCreate() override;

 private:
  // Returns the explosion, for EmphasiseMerge.
  engine::SceneObject& PlayExplosionAnimation(engine::Vec3 position);
  void ShowScoreAnimation(engine::Vec3 position, int score);
  // Where a new score popup starts (position, raised past the live popups it would overlap)
  // and, in stopY, where its rise ends.
  engine::Vec3 ClearOfPopups(engine::Vec3 position, float& stopY);
  // The chain's fruit at index, at position, dropping and shrunk by owned shrink items.
  void CreateMergedFruit(int index, engine::Vec3 position);
  // The merged fruit's picture grows in with a little overshoot.
  void PopIn(engine::SpriteRenderer& picture);
  // A merge into mergedLevel (one past the chain for the top fruit's) bursts bigger and
  // brighter the higher it is; the largest shake the view. burst may be none.
  void EmphasiseMerge(engine::SceneObject* burst, int mergedLevel);

  struct Popup {
    engine::Ref<engine::SceneObject> object;
    float stopY;  // where its rise ends
  };
  std::vector<Popup> livePopups;  // the score popups still shown
};

inline const engine::ReferenceField<LevelManager> LevelManager::kReferences[] = {
    engine::Reference<&LevelManager::FuritePrefabs>("FuritePrefabs"),
    engine::Reference<&LevelManager::ScoreTextPrefab>("ScoreTextPrefab"),
    engine::Reference<&LevelManager::ExplosionPrefab>("ExplosionPrefab"),
};
