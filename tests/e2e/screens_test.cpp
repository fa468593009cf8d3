// Every screen at every phone shape, a tablet and a desktop window: what the player can reach
// lies on the screen, overlaps nothing else reachable and is big enough for a thumb. The
// screenshots are kept in FRUITBOX_SCREENS_DIR when it is set (tools/screens/make_shapes.sh
// makes docs/screens/ so).
#include <gmock/gmock.h>

#include <cstdlib>

#include "e2e_fixture.h"
#include "support/drop_script.h"

namespace e2e {
namespace {

struct Size {
  int width;
  int height;
  float dpWide;  // the short side in dp; 0 for a desktop window driven by a mouse
};

const Size kSizes[] = {{720, 1280, 400},  {1080, 1920, 400}, {1080, 2400, 400},
                       {1440, 3200, 400}, {1536, 2048, 768}, {1920, 1080, 0}};

constexpr float kMinTouchDp = 48;

// Each screen and the script lines that reach it from the one before; a fresh data folder
// starts on the first-run guide.
struct Screen {
  const char* name;
  std::string steps;
};

// From the ad panel over the in-run shop back to the run, then drops (no card taken) until a
// level-up offer is open: on this seed the first one opens within forty.
std::string OfferSteps() {
  std::string steps =
      "click Canvas/AdLayout/CancelButton\nframes 2\nclick Canvas/ShopLayout/CloseButton\n"
      "frames 2\nclick ResumeButton\n";
  for (int i = 0; i < 40; ++i)
    steps += "press Space\nwait 0.6\n";
  return steps;
}

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"guide", "frames 2\n"},
      {"start", "click KnowButton\nframes 2\n"},
      {"start_shop", "click Canvas/Frame/ShopButton\nframes 2\n"},
      {"start_settings",
       "click Canvas/Frame/ShopPanel/CloseButton\nframes 2\nclick SettingsButton\nframes 2\n"},
      {"loading",
       "click Canvas/Frame/SettingsPanel/Panel/CloseButton\nframes 2\n"
       "click StartButton\nframes 2\n"},
      {"run", "wait 1\n"},
      {"pause", "click PauseButton\nframes 2\n"},
      {"run_shop", "click Canvas/PauseMenu/ShopButton\nframes 2\n"},
      {"run_ad", "click Canvas/ShopLayout/Panel/AdButton\nframes 2\n"},
      {"offer", OfferSteps()},
      // The drops take each offer's first card, the open one included.
      {"over", test_support::DropScript(300)},
      // Today's challenge from the menu, left by the pause menu's quit, and its replay.
      {"daily",
       "click Canvas/GameOverMenu/QuitButton\nframes 3\nclick DailyButton\nwait 1\n"
       "press Space\nwait 1\n"},
      {"replay",
       "press Escape\nframes 2\nclick Canvas/PauseMenu/QuitButton\nframes 3\n"
       "click WatchButton\nwait 1.5\n"},
      // The daily board's panel, without a board to reach.
      {"board", "press Escape\nframes 3\nclick BoardButton\nframes 2\n"},
  };
  return screens;
}

struct Rect {
  float x, y, w, h;
  bool Contains(float px, float py) const {
    return px >= x && px <= x + w && py >= y && py <= y + h;
  }
};

Rect RectOf(const Json& object) {
  const Json& r = object.at("rect");
  return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Under(const std::string& path, const std::string& ancestor) {
  return path.size() > ancestor.size() && path.rfind(ancestor + "/", 0) == 0;
}

struct Target {
  std::string path;
  Rect rect;     // all of it
  Rect visible;  // what a scroll view lets through
};

// The controls a finger reaches: active, interactable, and on top at their centre (no later
// picture outside the control covers it; a panel over a menu hides the menu's buttons).
std::vector<Target> Reachable(const Json& dump) {
  const Json& objects = dump.at("objects");
  std::vector<Target> out;
  for (size_t i = 0; i < objects.size(); ++i) {
    const Json& o = objects[i];
    const Json& c = o.at("components");
    if (!o.value("activeInHierarchy", false) || !o.contains("rect")) continue;
    if (!c.contains("Button") && !c.contains("Toggle")) continue;
    if (c.contains("Button") && !c["Button"].value("interactable", true)) continue;
    const std::string path = o.at("path");
    Target t{path, RectOf(o), RectOf(o)};
    for (const Json& v : objects) {
      if (v.value("activeInHierarchy", false) && v.at("components").contains("ScrollView") &&
          Under(path, v.at("path")))
        t.visible = Intersect(t.visible, RectOf(v));
    }
    const float cx = t.visible.x + t.visible.w / 2, cy = t.visible.y + t.visible.h / 2;
    if (t.visible.w <= 0 || t.visible.h <= 0) continue;  // scrolled out of its view
    bool covered = false;
    for (size_t j = i + 1; j < objects.size() && !covered; ++j) {
      const Json& p = objects[j];
      if (!p.value("activeInHierarchy", false) || !p.contains("rect")) continue;
      if (!p.at("components").contains("Image") || Under(p.at("path"), path)) continue;
      covered = RectOf(p).Contains(cx, cy);
    }
    if (!covered) out.push_back(t);
  }
  return out;
}

class ScreensTest : public E2eTest {
 protected:
  void Check(const Size& size) {
    const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
    fs::remove_all(data);  // each shape starts as a first start
    std::string script;
    for (const Screen& s : Screens()) {
      script += s.steps + "dump " + std::string(s.name) + ".json\nscreenshot " + s.name + "_" +
                tag + ".png\n";
    }
    Outcome run = Play(script, {"--seed", "1", "--size", tag});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
    const float minTouch =
        size.dpWide > 0 ? kMinTouchDp * std::min(size.width, size.height) / size.dpWide : 0;
    const Rect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    for (const Screen& s : Screens()) {
      SCOPED_TRACE(std::string(s.name) + " at " + tag);
      Json dump = Dump(std::string(s.name) + ".json");
      std::vector<Target> targets = Reachable(dump);
      EXPECT_FALSE(targets.empty());
      for (size_t i = 0; i < targets.size(); ++i) {
        const Target& t = targets[i];
        Rect inside = Intersect(t.visible, screen);
        EXPECT_NEAR(inside.w * inside.h, t.visible.w * t.visible.h, 1) << t.path << " is cut off";
        EXPECT_GE(std::min(t.rect.w, t.rect.h) + 0.5f, minTouch) << t.path << " is too small";
        for (size_t j = i + 1; j < targets.size(); ++j) {
          Rect both = Intersect(t.visible, targets[j].visible);
          EXPECT_LT(both.w * both.h, 1) << t.path << " overlaps " << targets[j].path;
        }
      }
      if (std::string(s.name) == "run") {
        for (const char* part : {"Box/Floor", "Box/LeftWall", "Box/RightWall", "Stamp"}) {
          Rect r = RectOf(Object(dump, part));
          Rect inside = Intersect(r, screen);
          EXPECT_NEAR(inside.w * inside.h, r.w * r.h, 1) << part << " is not whole";
        }
      }
      if (const char* keep = std::getenv("FRUITBOX_SCREENS_DIR")) {
        std::string png = std::string(s.name) + "_" + tag + ".png";
        fs::copy_file(dir / png, fs::path(keep) / png, fs::copy_options::overwrite_existing);
      }
    }
    ASSERT_EQ(Object(Dump("offer.json"), "Canvas/LevelUpMenu")["activeInHierarchy"], true)
        << "no level-up offer after 40 drops";
    ASSERT_EQ(Object(Dump("over.json"), "Canvas/GameOverMenu")["activeInHierarchy"], true)
        << "the run is not over after 300 drops";
    ASSERT_EQ(Object(Dump("daily.json"), "Canvas/HUD/DailyPlate")["activeInHierarchy"], true);
    ASSERT_EQ(Object(Dump("replay.json"), "ReplayCanvas/Frame/ReplayMark")["activeInHierarchy"],
              true);
  }
};

TEST_F(ScreensTest, EveryScreenAtEveryShapeKeepsItsButtonsWholeApartAndBigEnough) {
  for (const Size& size : kSizes) {
    Check(size);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace e2e
