// Every screen of the game, in each language and at six screen shapes: no label's words run
// out of its rect, none is smaller than a phone player reads (32 units of the 1080 x 1920
// reference, about 12 dp on a 412 dp wide phone) and no line breaks inside a figure. The walk
// is generic (every drawn label of every canvas), so a text added to any screen is checked
// without a line here; only the way to each screen is listed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/frame_renderer.h"
#include "engine/ui/text_fit.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/Manager/DailyChallenge.h"
#include "game/Scripts/Manager/LoadingManager.h"
#include "game/Scripts/Manager/ToastManager.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/UI/LevelUpOption.h"
#include "game/fixtures/fake_board.h"
#include "game/scenes/house_video.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

class TextFitTest : public SceneTest {
 protected:
  void TearDown() override { GameTexts::Shared().SetCurrent(Language::Chinese); }

  void Show(const std::string& path, bool active = true) {
    engine::SceneObject* object = Scene().Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->SetActive(active);
  }

  // Every label drawn now lies within its rect, is large enough to read and keeps its figures
  // whole.
  void ExpectFits(const std::string& screen) {
    Frames(1);
    ++screens;
    engine::FrameRenderer& renderer = *app->GetRenderer();
    for (const engine::TextOverflow& o : engine::FindTextOverflows(Scene(), renderer)) {
      ADD_FAILURE() << screen << ": " << o.path << " \"" << o.text << "\" takes " << o.words.x
                    << " x " << o.words.y << " px in a box of " << o.box.x << " x " << o.box.y;
    }
    for (const engine::SmallText& t : engine::FindSmallTexts(Scene(), renderer, kLeastSize)) {
      ADD_FAILURE() << screen << ": " << t.path << " \"" << t.text << "\" is drawn at " << t.size
                    << " of the reference's units, under " << kLeastSize;
    }
    for (const engine::BrokenFigure& b : engine::FindBrokenFigures(Scene(), renderer))
      ADD_FAILURE() << screen << ": " << b.path << " breaks a figure: \"" << b.lines << "\"";
  }

  static constexpr float kLeastSize = 32;

  void StartMenu() {
    context->data.settings->firstTime = false;
    Load("GameStart");
    Frames(1);
    ExpectFits("start");
    Show("Canvas/FirstGuide");
    ExpectFits("guide");
    Show("Canvas/FirstGuide", false);
    Show("Canvas/Frame/SettingsPanel");
    ExpectFits("settings");
    Show("Canvas/Frame/SettingsPanel", false);
    {
      FakeBoardLink board;
      board.FillWorstCase();
      Tap("Canvas/Frame/BoardButton");
      for (const char* tab : {"TopTab", "FriendTab", "MeTab"}) {
        Tap(std::string("Canvas/Frame/BoardPanel/Panel/") + tab);
        ExpectFits(std::string("board, ") + tab);
      }
      Tap("Canvas/Frame/BoardPanel/Panel/TopTab");
      Tap("Canvas/Frame/BoardPanel/Panel/CloseButton");
    }
    Tap("Canvas/Frame/BoardButton");
    ExpectFits("board without a server");
    Tap("Canvas/Frame/BoardPanel/Panel/CloseButton");
    Show("Canvas/Frame/ShopPanel");
    ExpectFits("shop");
    Show("Canvas/AdLayout");
    Show("Canvas/AdLayout/ThanksPanel");
    ExpectFits("ad panel and thanks");
    ToastManager::Instance->ShowToast(Tr("toast.notEnoughMoney"), 2);
    ExpectFits("toast");
  }

  void Loading() {
    LoadingManager::TargetSceneName.clear();  // stays on screen
    Load("LoadingScene");
    ExpectFits("loading");
  }

  void Run() {
    InstallHouseAdSdk(app->GetWorld(), engine::HouseAdMode::House);
    context->data.settings->HistoryHigh = 0;
    Load("GameScene");
    Frames(2);
    ExpectFits("HUD");

    ItemList owned;
    for (const auto& item : context->data.items) {
      auto copy = std::make_shared<ItemEntity>(*item);
      copy->Level = item->MaxLevel;
      owned.push_back(copy);
    }
    GameEventMain::current->ItemUpdate(owned);
    Show("Canvas/HUD/PlayerItemsMenu");
    ExpectFits("owned items");
    Show("Canvas/HUD/PlayerItemsMenu", false);

    // Every catalogue item on the first card, as a new and as an owned one.
    Game().AddScore(100);
    Frames(3);
    const auto& cards = UIManager::Instance->LevelUpOptions();
    ASSERT_FALSE(cards.empty());
    for (const auto& item : context->data.items) {
      for (bool isOwned : {false, true}) {
        cards.front()->Initialize(*item, isOwned, item->Level + (isOwned ? 1 : 0), [] {});
        ExpectFits("offer of item " + std::to_string(item->Id));
      }
    }
    Press(engine::Key::Return);

    Game().PauseGame();
    ExpectFits("pause");
    UIManager::Instance->ShowShop();
    ExpectFits("run shop");
    UIManager::Instance->ShowAd();
    Show("Canvas/AdLayout/ThanksPanel");
    ExpectFits("run ad panel and thanks");
    Show("Canvas/AdLayout/ThanksPanel", false);
    Tap("Canvas/AdLayout/Panel/AdButton");
    Seconds(2);
    ASSERT_NE(Scene().Find("HouseVideo"), nullptr);
    ExpectFits("house video");
    Seconds(6);  // the skip control shows
    ExpectFits("house video with skip");

    Game().GameOver();
    UIManager::Instance->UpdateGameOverMenu(99999, 99);
    ExpectFits("game over");
  }

  // A daily run, and one watched back under its mark.
  void DailyRuns() {
    for (bool watching : {false, true}) {
      DailyChallenge::current = DailyChallenge::Run{.date = {2026, 12, 25}, .watching = watching};
      Load("GameScene");
      Frames(2);
      ExpectFits(watching ? "daily replay" : "daily run");
    }
    DailyChallenge::current.reset();
  }

  int screens = 0;
};

TEST_F(TextFitTest, EveryScreenFitsInBothLanguagesAtEveryShape) {
  for (Language language : {Language::Chinese, Language::English}) {
    for (Shape shape : kShapes) {
      SCOPED_TRACE(std::string(LanguageCode(language)) + " at " + Tag(shape));
      Open(shape.width, shape.height);
      GameTexts::Shared().SetCurrent(language);
      StartMenu();
      Loading();
      Run();
      DailyRuns();
    }
  }
  EXPECT_GT(screens, 0);
}

}  // namespace
}  // namespace scenes_test
