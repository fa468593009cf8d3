#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/reference_fields.h"
#include "engine/core/template.h"
#include "game/Scripts/Model/FuriteEntity.h"

// A fruit's object template, together with the definition the FruitController it builds
// carries, so that the catalogues can be searched by id without building anything. Owned by
// the scene builder, which keeps it for the life of the application.
struct FruitTemplate : engine::Template {
  // The definition the built FruitController gets; nullptr: the template has none, and every
  // lookup that reads its id fails with an error line.
  std::shared_ptr<const FuriteEntity> FuriteData;
};

// A fruit template whose build runs `build` (renderer, body, collider, tag "Player") and
// then adds the FruitController with data as its FuriteData.
FruitTemplate MakeFruitTemplate(std::string name, std::shared_ptr<const FuriteEntity> data,
                                std::function<void(engine::SceneObject& root)> build);

// The behaviour of every fruit in play: asks for one collision sound at its first solid
// contact, hands touching pairs that may merge to LevelManager, and, on the arrow fruit,
// hands every fruit its trigger zone passes through.
class FruitController : public engine::Behaviour {
 public:
  std::shared_ptr<const FuriteEntity> FuriteData;  // shared definition; set in the template
  bool IsSound = false;                            // the fruit has asked for its collision sound
  bool isDropping = false;  // the fruit may merge: set by the drop and on merged fruits

  // Does nothing; kept for the templates' sake.
  void Drop() {}

  bool IsCombined() const { return isCombined; }
  void SetCombined() { isCombined = true; }

  void DumpState(engine::Json& out) const override;
  static constexpr engine::Use kUses[] = {{"AudioManager"}, {"LevelManager"}};
  std::span<const engine::Use> Uses() const override { return kUses; }

 protected:
  void OnContact(const engine::Contact& contact) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool isCombined = false;  // taken by a merge; never cleared (the fruit is destroyed)
};
