// What a new player sees and taps, at every screen shape: the start menu's panels show what
// they let the player tap, toasts never cover the figures or a control, the pause title and
// the settings' knobs keep clear of their neighbours, and the keyboard focus shows only to a
// player steering by keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/Scripts/Manager/DailyChallenge.h"
#include "game/Scripts/Manager/ProductController.h"
#include "game/Scripts/Model/NumberText.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

bool Within(const engine::SceneObject* object, const engine::SceneObject& ancestor) {
  for (; object; object = object->Parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}

bool Overlap(const engine::FloatRect& a, const engine::FloatRect& b) {
  return a.x < b.Right() - 0.5f && b.x < a.Right() - 0.5f && a.y < b.Top() - 0.5f &&
         b.y < a.Top() - 0.5f;
}

class NewPlayerLayoutTest : public SceneTest {
 protected:
  void EnterStart(Shape shape) {
    Open(shape.width, shape.height);
    context->data.settings->SetFirstTime(false);
    Load("GameStart");
    Frames(1);
  }
  engine::FloatRect RectOf(const std::string& path) {
    engine::SceneObject* object = Scene().Find(path);
    if (!object) throw std::runtime_error("no " + path);
    std::optional<engine::FloatRect> rect = app->GetUi().FindScreenRect(*object);
    if (!rect) throw std::runtime_error("no rect for " + path);
    return *rect;
  }
  // Every active control of the scene (buttons and switches).
  std::vector<engine::UiControl*> Controls() {
    std::vector<engine::UiControl*> out;
    Scene().ForEachObject([&](engine::SceneObject& object) {
      auto* control = object.GetComponent<engine::UiControl>();
      if (control && object.ActiveInHierarchy() &&
          (object.GetComponent<engine::Button>() || object.GetComponent<engine::Toggle>()))
        out.push_back(control);
    });
    return out;
  }
  // Of a grid of points over the control (over what its scroll view lets through, if it is in
  // one), how many a finger would reach it at, and how many there are.
  std::pair<int, int> Reached(const engine::UiControl& control) {
    engine::FloatRect r = *app->GetUi().FindScreenRect(control.Owner());
    for (const engine::SceneObject* o = control.Owner().Parent(); o; o = o->Parent()) {
      if (!o->GetComponent<engine::ScrollView>()) continue;
      engine::FloatRect view = *app->GetUi().FindScreenRect(*o);
      float x0 = std::max(r.x, view.x), y0 = std::max(r.y, view.y);
      float x1 = std::min(r.Right(), view.Right()), y1 = std::min(r.Top(), view.Top());
      if (x1 <= x0 || y1 <= y0) return {0, 0};
      r = {x0, y0, x1 - x0, y1 - y0};
    }
    int reached = 0, points = 0;
    for (int i = 1; i < 6; ++i) {
      for (int j = 1; j < 6; ++j) {
        engine::Vec2 point{r.x + r.w * static_cast<float>(i) / 6,
                           r.y + r.h * static_cast<float>(j) / 6};
        ++points;
        reached += Within(app->GetUi().HitTest(Scene(), point), control.Owner());
      }
    }
    return {reached, points};
  }
  // The controls a finger reaches at their centre.
  std::vector<engine::UiControl*> ReachableControls() {
    std::vector<engine::UiControl*> out;
    for (engine::UiControl* control : Controls()) {
      engine::FloatRect r = *app->GetUi().FindScreenRect(control->Owner());
      if (Within(app->GetUi().HitTest(Scene(), r.Center()), control->Owner()))
        out.push_back(control);
    }
    return out;
  }
};

// With the shop, the settings or both open, every control of the menu is either reached by a
// finger all over or not at all: none shows a part that a tap would miss. The settings open
// over a dim, the shop beside it still in sight; the shop shows whole, never hidden under the
// settings card.
TEST_F(NewPlayerLayoutTest, TheStartMenusPanelsLetThePlayerTapWhatTheySee) {
  const std::vector<std::vector<const char*>> openings = {
      {"Canvas/Frame/ShopButton"},
      {"Canvas/Frame/SettingsButton"},
      {"Canvas/Frame/ShopButton", "Canvas/Frame/SettingsButton"}};
  for (Shape shape : kShapes) {
    for (const auto& taps : openings) {
      SCOPED_TRACE(Tag(shape) + " after " + taps.back() + " of " + std::to_string(taps.size()));
      EnterStart(shape);
      for (const char* tap : taps)
        Tap(tap);
      int reachedWhole = 0;
      for (engine::UiControl* control : Controls()) {
        auto [reached, points] = Reached(*control);
        if (points == 0) continue;  // scrolled out of its view
        EXPECT_TRUE(reached == 0 || reached == points)
            << control->Owner().Name() << " is reached at " << reached << " of " << points;
        reachedWhole += reached == points;
      }
      EXPECT_GT(reachedWhole, 0);
      if (taps.size() == 2) {
        engine::FloatRect shop = RectOf("Canvas/Frame/ShopPanel/Panel");
        engine::FloatRect settings = RectOf("Canvas/Frame/SettingsPanel/Panel");
        EXPECT_LT(settings.w * settings.h, shop.w * shop.h) << "the settings hide the shop";
      }
    }
  }
}

// Refusals pile up over the paused run's shop and the start menu's shop (they do not fade
// while time stands still): however many, no toast covers a coin or stock figure or a control
// a finger reaches, and every toast lies on the screen.
TEST_F(NewPlayerLayoutTest, ToastsStayClearOfTheFiguresAndTheControls) {
  for (Shape shape : kShapes) {
    for (const char* where : {"GameStart", "GameScene"}) {
      SCOPED_TRACE(Tag(shape) + " " + where);
      EnterStart(shape);
      context->data.settings->Money = 0;
      std::string shop = "Canvas/Frame/ShopPanel";
      if (std::string(where) == "GameScene") {
        Load("GameScene");
        Frames(2);
        Tap("Canvas/HUD/PauseButton");
        shop = "Canvas/ShopLayout";
        Tap("Canvas/PauseMenu/ShopButton");
      } else {
        Tap("Canvas/Frame/ShopButton");
      }
      Frames(2);
      const std::string buy = shop + "/Panel/Products/Content/Product1/BuyButton";
      for (int i = 0; i < 6; ++i)
        Tap(buy);
      std::vector<engine::FloatRect> toasts;
      for (const auto& toast : Scene().Find("ToastCanvas/Frame/Toasts")->Children()) {
        if (!toast->IsDestroyPending()) toasts.push_back(*app->GetUi().FindScreenRect(*toast));
      }
      ASSERT_EQ(toasts.size(), 6u);
      std::vector<std::string> figures = {shop + "/Panel/MoneyTextPlate",
                                          shop + "/Panel/ArrowTextPlate",
                                          shop + "/Panel/InvincibleFruitTextPlate"};
      if (std::string(where) == "GameStart") {
        figures.insert(figures.end(), {"Canvas/Frame/CoinPlate", "Canvas/Frame/InvinciblePlate",
                                       "Canvas/Frame/ArrowPlate"});
      }
      for (const engine::FloatRect& toast : toasts) {
        EXPECT_GE(toast.x, 0);
        EXPECT_GE(toast.y, 0);
        EXPECT_LE(toast.Right(), static_cast<float>(shape.width));
        EXPECT_LE(toast.Top(), static_cast<float>(shape.height));
        for (const std::string& figure : figures)
          EXPECT_FALSE(Overlap(toast, RectOf(figure))) << "a toast covers " << figure;
        for (engine::UiControl* control : ReachableControls())
          EXPECT_FALSE(Overlap(toast, *app->GetUi().FindScreenRect(control->Owner())))
              << "a toast covers " << control->Owner().Name();
      }
    }
  }
}

// The pause menu's sprite title clears the HUD's experience bar; a volume knob at 100 % clears
// its "100%".
TEST_F(NewPlayerLayoutTest, ThePauseTitleAndTheSettingsKnobsKeepClearOfTheirNeighbours) {
  for (Shape shape : kShapes) {
    SCOPED_TRACE(Tag(shape));
    EnterStart(shape);
    Tap("Canvas/Frame/SettingsButton");
    const std::string row = "Canvas/Frame/SettingsPanel/Panel/VolumeSliderRow";
    Scene().Find(row + "/VolumeSlider")->GetComponent<engine::Slider>()->SetValue(1);
    Frames(1);
    EXPECT_FALSE(Overlap(RectOf(row + "/VolumeSlider/Handle"), RectOf(row + "/Value")));

    Load("GameScene");
    Frames(2);
    Tap("Canvas/HUD/PauseButton");
    EXPECT_FALSE(Overlap(RectOf("Canvas/PauseMenu/SpriteTitle"), RectOf("Canvas/HUD/ExpBar")));
  }
}

// One rule for the keyboard focus and the offer's hint: the last input a touch or a key. A
// tap selects the drop button but shows no ring; a key press shows it; the next tap hides it.
TEST_F(NewPlayerLayoutTest, TheFocusRingAndTheCardHintFollowTheLastInput) {
  Load("GameScene");
  Frames(2);
  auto& drop = *Scene().Find("Canvas/HUD/DownButton")->GetComponent<engine::Button>();
  engine::SceneObject& levelUp = *Scene().Find("Canvas/LevelUpMenu");
  levelUp.SetActive(true);
  auto hint = [&] {
    return Scene().Find("Canvas/LevelUpMenu/Panel/Keys")->GetComponent<engine::Text>()->GetText();
  };
  Frames(1);
  const std::string touchHint = hint();
  levelUp.SetActive(false);

  Tap("Canvas/HUD/DownButton");
  EXPECT_TRUE(drop.IsSelected());
  EXPECT_FALSE(drop.ShowsSelection());
  Press(engine::Key::Left);
  EXPECT_TRUE(drop.ShowsSelection());
  levelUp.SetActive(true);
  Frames(1);
  EXPECT_NE(hint(), touchHint);
  EXPECT_NE(hint().find("回车"), std::string::npos);
  levelUp.SetActive(false);
  Tap("Canvas/HUD/DownButton");
  EXPECT_FALSE(drop.ShowsSelection());
  levelUp.SetActive(true);
  Frames(1);
  EXPECT_EQ(hint(), touchHint);
}

// A purchase that went through lights its rebuilt row up, with the row's new figures; a
// refused one lights nothing.
TEST_F(NewPlayerLayoutTest, OnlyAPurchaseThatWentThroughFlashesItsRow) {
  EnterStart({540, 960});
  Tap("Canvas/Frame/ShopButton");
  const std::string content = "Canvas/Frame/ShopPanel/Panel/Products/Content/";
  auto flashing = [&](const std::string& product) {
    return Scene().Find(content + product + "/Flash")->ActiveSelf();
  };
  context->data.settings->Money = 0;
  Tap(content + "Product1/BuyButton");
  EXPECT_FALSE(flashing("Product1"));

  context->data.settings->Money = 10000;
  Tap(content + "Product1/BuyButton");
  EXPECT_TRUE(flashing("Product1"));
  EXPECT_FALSE(flashing("Product2"));
  // The row's next line starts from the item's raised per-level effect.
  const ProductEntity& product = *context->data.products.at(0);
  const std::string now = FormatFixed(product.itemEntity->BaseValue * 100, 1) + "% → ";
  const std::string next =
      Scene().Find(content + "Product1/ItemNext")->GetComponent<engine::Text>()->GetText();
  EXPECT_NE(next.find(now), std::string::npos) << next;
  Seconds(1);
  EXPECT_FALSE(flashing("Product1"));
}

// The coins and the two stocks read in one order, left to right, wherever they stand
// together: the start menu's top bar, its shop and the run's shop.
TEST_F(NewPlayerLayoutTest, TheCoinsAndStocksReadInOneOrderOnEveryScreen) {
  const struct {
    const char* screen;
    const char* scene;
    const char* open;                  // the panel shown, if any
    std::vector<std::string> figures;  // coins, invincible fruits, arrows
  } screens[] = {
      {"start menu",
       "GameStart",
       nullptr,
       {"Canvas/Frame/CoinPlate", "Canvas/Frame/InvinciblePlate", "Canvas/Frame/ArrowPlate"}},
      {"start menu's shop",
       "GameStart",
       "Canvas/Frame/ShopPanel",
       {"Canvas/Frame/ShopPanel/Panel/MoneyTextPlate",
        "Canvas/Frame/ShopPanel/Panel/InvincibleFruitTextPlate",
        "Canvas/Frame/ShopPanel/Panel/ArrowTextPlate"}},
      {"run's shop",
       "GameScene",
       "Canvas/ShopLayout",
       {"Canvas/ShopLayout/Panel/MoneyTextPlate",
        "Canvas/ShopLayout/Panel/InvincibleFruitTextPlate",
        "Canvas/ShopLayout/Panel/ArrowTextPlate"}},
  };
  for (const auto& row : screens) {
    SCOPED_TRACE(row.screen);
    context->data.settings->SetFirstTime(false);
    Load(row.scene);
    if (row.open) Scene().Find(row.open)->SetActive(true);
    Frames(1);
    for (size_t i = 1; i < row.figures.size(); ++i)
      EXPECT_LT(RectOf(row.figures[i - 1]).x, RectOf(row.figures[i]).x) << row.figures[i];
  }
}

// Nothing of the run's bottom band lies under another part, in any run: the summons, their
// caption, the drop, and a daily run's plate or a replay's mark.
TEST_F(NewPlayerLayoutTest, TheBottomBandsPartsNeverLieOverOneAnother) {
  const char* parts[] = {"Canvas/HUD/InvincibleFruitItemButton",
                         "Canvas/HUD/ArrowItemButton",
                         "Canvas/HUD/SummonCaption",
                         "Canvas/HUD/DownButton",
                         "Canvas/HUD/DailyPlate",
                         "ReplayCanvas/Frame/ReplayMark"};
  const struct {
    const char* run;
    std::optional<DailyChallenge::Run> daily;
    size_t shown;
  } runs[] = {
      {"a run", std::nullopt, 4},
      {"a daily run", DailyChallenge::Run{.date = {2026, 12, 25}}, 4},
      {"a replay", DailyChallenge::Run{.date = {2026, 12, 25}, .watching = true}, 4},
  };
  for (Shape shape : kShapes) {
    for (const auto& row : runs) {
      SCOPED_TRACE(Tag(shape) + ", " + row.run);
      Open(shape.width, shape.height);
      DailyChallenge::current = row.daily;
      Load("GameScene");
      Frames(1);
      std::vector<std::pair<std::string, engine::FloatRect>> shown;
      for (const char* path : parts) {
        engine::SceneObject* object = Scene().Find(path);
        if (object && object->ActiveInHierarchy()) shown.emplace_back(path, RectOf(path));
      }
      EXPECT_EQ(shown.size(), row.shown);
      for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(Overlap(shown[i].second, shown[j].second))
              << shown[i].first << " and " << shown[j].first;
      }
    }
  }
  DailyChallenge::current.reset();
}

}  // namespace
}  // namespace scenes_test
