// The back key's list: only the topmost open layer counts, closed through its own control.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/panel_layers.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

using Back = PanelLayers::Back;

// Three screens, topmost first: a dialog (closed by its button), a menu (no close control)
// and a card (closed by its button), all hidden at first; the dialog sits inside the menu.
TEST(PanelLayersTest, TheTopmostOpenLayerTakesTheKey) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& dialog, SceneObject& menu, SceneObject& card)> open;
    Back result;
    Events clicked;
  };
  const Case cases[] = {
      {"nothing open", [](SceneObject&, SceneObject&, SceneObject&) {}, Back::NothingOpen, {}},
      {"the card",
       [](SceneObject&, SceneObject&, SceneObject& c) { c.SetActive(true); },
       Back::Closed,
       {"card"}},
      {"the menu over the card",
       [](SceneObject&, SceneObject& m, SceneObject& c) {
         m.SetActive(true);
         c.SetActive(true);
       },
       Back::LeftToOwner,
       {}},
      {"the dialog over both",
       [](SceneObject& d, SceneObject& m, SceneObject& c) {
         d.SetActive(true);
         m.SetActive(true);
         c.SetActive(true);
       },
       Back::Closed,
       {"dialog"}},
      {"the dialog inside a hidden menu",
       [](SceneObject& d, SceneObject&, SceneObject& c) {
         d.SetActive(true);
         c.SetActive(true);
       },
       Back::Closed,
       {"card"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Events clicked;
    world.RegisterScene("Test", [&](Scene& s) {
      SceneObject& card = s.CreateObject("Card");
      SceneObject& menu = s.CreateObject("Menu");
      SceneObject& dialog = s.CreateObject("Dialog", &menu);
      auto closer = [&](SceneObject& panel, const char* name) {
        Button& button = s.CreateObject(std::string(name) + "Close", &panel).AddComponent<Button>();
        button.onClick.AddListener([&clicked, name] { clicked.push_back(name); });
        return Ref<Button>(button);
      };
      PanelLayers layers{
          {dialog, closer(dialog, "dialog")}, {menu, {}}, {card, closer(card, "card")}};
      for (SceneObject* panel : {&card, &menu, &dialog})
        panel->SetActive(false);
      c.open(dialog, menu, card);
      EXPECT_EQ(layers.CloseTop(), c.result);
    });
    world.LoadScene("Test");
    world.ApplyPendingLoad();
    EXPECT_EQ(clicked, c.clicked);
  }
}

}  // namespace
}  // namespace engine::test
