#pragma once

#include <memory>
#include <span>

#include "engine/core/behaviour.h"
#include "engine/core/reference_fields.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/Model/Settings.h"
#include "game/Scripts/UI/HubCheck.h"

// The body of a label that shows a figure of the player record and follows the hub's event
// that announces it while the label is enabled: each time it is enabled it subscribes again
// and shows the record's figure of that moment, so a panel shown again never shows a stale
// one. Derived names the event (kEvent, a member of GameEventMain), the handler it subscribes
// (kHandler) and what it shows of the record (ShowRecord), and befriends this class.
template <class Derived>
class HubFigure : public engine::Behaviour {
 public:
  std::shared_ptr<Settings> settings;

  static constexpr engine::Use kUses[] = {{"GameEventMain"}};
  std::span<const engine::Use> Uses() const override { return kUses; }

 protected:
  void OnEnable() override {
    GameEventMain* hub = HubOrComplain();
    if (!hub) return;
    Derived& self = static_cast<Derived&>(*this);
    (hub->*Derived::kEvent).Subscribe(&self, Derived::kHandler);
    self.ShowRecord(engine::Checked(settings.get()));
  }
  void OnDisable() override {
    if (GameEventMain* hub = GameEventMain::current.Get())
      (hub->*Derived::kEvent).Unsubscribe(static_cast<Derived*>(this), Derived::kHandler);
  }
};
