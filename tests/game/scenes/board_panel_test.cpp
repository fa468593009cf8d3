/*
 * Drives the start menu's board panel by taps and key presses, then checks what it shows and what
 * it asks for. The fixture pins the day and loads the start scene. A test then plays the other
 * side: it sets the fake board's view or the fake text entry's state, runs a frame and reads the
 * labels back. Requests travel the other way and collect as strings in the board's asked list. A
 * state has to be set before the frame that is to act on it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/Scripts/Manager/DailyChallenge.h"
#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/UI/BoardPanel.h"
#include "game/fixtures/fake_board.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

using ::testing::ElementsAre;

constexpr const char* kPanel = "Canvas/Frame/BoardPanel";

class BoardPanelTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // A pinned day keeps the request text the same whenever the tests run, as in "refresh
    // 2026-12-25".
    DailyChallenge::dateOverride = ParseDailyDate("2026-12-25");
  }
  // The date override and the language are shared beyond one test, and a test here switches to
  // English, so both are put back.
  void TearDown() override {
    DailyChallenge::dateOverride.reset();
    GameTexts::Shared().SetCurrent(Language::Chinese);
  }
  // firstTime must be cleared before the load, or the first-start guide opens over the menu and
  // takes the taps.
  void Enter() {
    context->data.settings->firstTime = false;
    Load("GameStart");
    Frames(1);
  }
  // Paths are relative to the panel's inner Panel object. Visibility is not checked, so labels on
  // a page whose tab is closed can be read too.
  std::string TextAt(const std::string& path) {
    engine::SceneObject* object = Scene().Find(std::string(kPanel) + "/Panel/" + path);
    EXPECT_NE(object, nullptr) << path;
    return object ? object->GetComponent<engine::Text>()->GetText() : "";
  }
  // Takes the full path, unlike TextAt and Interactable, and the object must exist.
  bool Shown(const std::string& path) { return Scene().Find(path)->ActiveInHierarchy(); }
  bool Interactable(const std::string& path) {
    return Scene()
        .Find(std::string(kPanel) + "/Panel/" + path)
        ->GetComponent<engine::Button>()
        ->Interactable();
  }
};

TEST_F(BoardPanelTest, WithoutABoardThePanelSaysItCannotBeReachedAndBackClosesIt) {
  Enter();
  EXPECT_FALSE(Shown(kPanel));
  Tap("Canvas/Frame/BoardButton");
  ASSERT_TRUE(Shown(kPanel));
  EXPECT_EQ(TextAt("StatusText"), Tr("board.unreachable"));
  // With nothing to list, the first row carries the message, which is why its watch button must be
  // hidden below.
  EXPECT_EQ(TextAt("TopPage/TopList/Row0/Name"), Tr("board.noOne"));
  EXPECT_EQ(TextAt("MePage/RunList/Row0/Text"), Tr("board.noRuns"));
  for (const char* button :
       {"MePage/NameRow/NameButton", "FriendPage/CodeRow/FriendButton", "MePage/DeleteButton"})
    EXPECT_FALSE(Interactable(button)) << button;
  EXPECT_FALSE(Shown(std::string(kPanel) + "/Panel/TopPage/TopList/Row0/WatchButton"));
  // One page at a time under its tab.
  Tap(std::string(kPanel) + "/Panel/MeTab");
  EXPECT_FALSE(Shown(std::string(kPanel) + "/Panel/TopPage"));
  EXPECT_TRUE(Shown(std::string(kPanel) + "/Panel/MePage"));
  EXPECT_TRUE(Shown(std::string(kPanel) + "/Panel/MeTab/Chosen"));
  EXPECT_FALSE(Shown(std::string(kPanel) + "/Panel/TopTab/Chosen"));
  Press(engine::Key::Escape);
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(SceneName(), "GameStart");  // back closed the panel, not the game
}

// The board's view on the panel, in the language shown, and what its buttons ask of it.
TEST_F(BoardPanelTest, ThePanelShowsTheBoardAndAsksItForWhatIsTapped) {
  // Neither fake is passed to anything; both just have to be alive before the scene loads.
  FakeBoardLink board;
  FakeTextEntry entry;
  Enter();
  Tap("Canvas/Frame/BoardButton");
  EXPECT_THAT(board.asked, ElementsAre("refresh 2026-12-25"));

  board.view.status = BoardView::Status::Ready;
  board.view.date = "2026-12-25";
  board.view.total = 40;
  // The empty name must show as the anonymous label, and the id r2 is what the watch tap on Row1
  // asks for.
  board.view.top = {{1, "李", 900, 60, "r1"}, {2, "", 800, 60, "r2"}};
  board.view.ranked = true;
  board.view.rank = 2;
  // Shown as a whole number: 97.5 becomes 98, where cutting off the fraction would give 97.
  board.view.percentile = 97.5;
  board.view.runs = {{"r2", "2026-12-25", 800, BoardRun::State::Verified, 800, 2, ""},
                     {"", "2026-12-25", 300, BoardRun::State::Waiting, 0, 0, ""}};
  board.view.code = "ABCD1234";
  // Raised once the view is completely filled, just before the frame that shows it.
  ++board.view.serial;
  Frames(1);
  EXPECT_EQ(TextAt("StatusText"), FillIn(Tr("board.day"), {"2026-12-25", "40"}));
  EXPECT_EQ(TextAt("MeText"), FillIn(Tr("board.rank"), {"2", "98"}));
  EXPECT_EQ(TextAt("TopPage/TopList/Row0/Name"), "李");
  EXPECT_EQ(TextAt("TopPage/TopList/Row1/Name"), Tr("board.anonymous"));
  EXPECT_EQ(TextAt("TopPage/TopList/Row1/Score"), "800");
  EXPECT_EQ(TextAt("TopPage/TopList/Row2/Name"), "");
  EXPECT_EQ(TextAt("MePage/RunList/Row0/Text"),
            FillIn(Tr("board.run.verified"), {"2026-12-25", "800", "2"}));
  EXPECT_EQ(TextAt("MePage/RunList/Row1/Text"),
            FillIn(Tr("board.run.waiting"), {"2026-12-25", "300"}));
  EXPECT_EQ(TextAt("FriendPage/CodeRow/CodeText"), FillIn(Tr("board.code"), {"ABCD1234"}));

  // Another language re-words what is shown.
  GameTexts::Shared().SetCurrent(Language::English);
  RelabelScene(Scene());
  Frames(1);
  // Literal words, since comparing with Tr would pass even if the language had not changed.
  EXPECT_EQ(TextAt("TopPage/TopList/Row1/Name"), "Player");
  EXPECT_EQ(TextAt("MeText"), "You are #2, ahead of 98%");

  Tap(std::string(kPanel) + "/Panel/TopPage/TopList/Row1/WatchButton");
  // A name typed and taken with Return; a code typed and given up.
  Tap(std::string(kPanel) + "/Panel/MeTab");
  Tap(std::string(kPanel) + "/Panel/MePage/NameRow/NameButton");
  entry.text = "Ana";
  Frames(1);
  EXPECT_EQ(TextAt("MePage/NameRow/NameText"), "Ana|");
  entry.state = TextEntry::State::Done;
  Frames(1);
  Tap(std::string(kPanel) + "/Panel/FriendTab");
  Tap(std::string(kPanel) + "/Panel/FriendPage/CodeRow/FriendButton");
  entry.text = "ZZZZ";
  // ZZZZ must not turn up in the asked list at the end.
  entry.state = TextEntry::State::Cancelled;
  Frames(1);
  // Back while typing gives up the typing, not the panel.
  Tap(std::string(kPanel) + "/Panel/FriendPage/CodeRow/FriendButton");
  Press(engine::Key::Escape);
  EXPECT_EQ(entry.state, TextEntry::State::Idle);
  EXPECT_TRUE(Shown(kPanel));
  Tap(std::string(kPanel) + "/Panel/FriendPage/CodeRow/FriendButton");
  entry.text = "abcd1234";
  entry.state = TextEntry::State::Done;
  Frames(1);
  // Deleting takes a second tap.
  Tap(std::string(kPanel) + "/Panel/MeTab");
  Tap(std::string(kPanel) + "/Panel/MePage/DeleteButton");
  EXPECT_EQ(TextAt("NoticeText"), Tr("board.deleteConfirm"));
  Tap(std::string(kPanel) + "/Panel/MePage/DeleteButton");
  // The match is exact in order and length, so it also proves that the cancelled code, the Escape
  // and the first delete tap asked for nothing.
  EXPECT_THAT(board.asked, ElementsAre("refresh 2026-12-25", "watch r2", "name Ana",
                                       "friend abcd1234", "delete"));
  EXPECT_EQ(entry.state, TextEntry::State::Idle);
}

// A panel opened over the menu covers the board button as it covers the menu's other buttons:
// a tap where the button lies reaches the panel, not the board.
TEST_F(BoardPanelTest, EveryPanelOverTheMenuCoversTheBoardButton) {
  const struct {
    const char* panel;
    std::vector<std::string> taps;  // that open it from the bare menu
  } cases[] = {
      {"Canvas/FirstGuide", {}},
      {"Canvas/Frame/SettingsPanel", {"Canvas/Frame/SettingsButton"}},
      {"Canvas/AdLayout", {"Canvas/Frame/ShopButton", "Canvas/Frame/ShopPanel/Panel/AdButton"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    // An empty tap list marks the guide's case: it opens by itself on a first start.
    context->data.settings->firstTime = c.taps.empty();
    Load("GameStart");
    Frames(1);
    for (const std::string& tap : c.taps)
      Tap(tap);
    ASSERT_TRUE(Shown(c.panel));
    // The tap must go through the screen position, because calling the button's listeners directly
    // would ignore whatever covers it.
    Tap("Canvas/Frame/BoardButton");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown(c.panel));
  }
}

}  // namespace
}  // namespace scenes_test
