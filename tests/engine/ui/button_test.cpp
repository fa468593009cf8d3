/*
 * Checks in which order a button's click listeners run, how they are removed and what happens when
 * one fails. Each test hooks listeners that push a name into the shared events list, fires the
 * click through Invoke or a tap, and compares the list. The listener that comes with the button
 * logs "Card.onClick", so that entry leads whenever the listeners run. The list only grows, so a
 * test clears it before a second round.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "ui_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class ButtonTest : public UiTest {
 protected:
  void SetUp() override {
    Load([&](Scene& s) {
      button = &AddButton(s, "Card", AddCanvas(s), {200, 100});  // authored: "Card.onClick"
    });
  }
  // The name is captured by copy, since the listener runs after Add has returned and its reference
  // parameter may be gone.
  void Add(const std::string& name) {
    button->onClick.AddListener([this, name] { events.push_back(name); });
  }

  Button* button = nullptr;
};

TEST_F(ButtonTest, AuthoredListenersRunFirstAndSurviveRemoveAllListeners) {
  Add("first");
  Add("second");
  // Added last but expected second: authored listeners run as a group before code-added ones,
  // whatever the order of the calls.
  button->onClick.AddAuthoredListener([this] { events.push_back("authored later"); });
  button->onClick.Invoke();
  EXPECT_THAT(events, ElementsAre("Card.onClick", "authored later", "first", "second"));

  events.clear();
  button->onClick.RemoveAllListeners();
  button->onClick.Invoke();
  EXPECT_THAT(events, ElementsAre("Card.onClick", "authored later"));
  EXPECT_EQ(button->onClick.AuthoredListenerCount(), 2);
}

TEST_F(ButtonTest, RemoveListenerTakesOneCodeAddedListener) {
  ListenerId id = button->onClick.AddListener([this] { events.push_back("gone"); });
  Add("kept");
  EXPECT_TRUE(button->onClick.RemoveListener(id));
  // The id is used up by the first removal, so a repeat reports false and changes nothing.
  EXPECT_FALSE(button->onClick.RemoveListener(id));
  button->onClick.Invoke();
  EXPECT_THAT(events, ElementsAre("Card.onClick", "kept"));
}

// Listeners see the list as it was when the invoke began; changes count from the next one.
TEST_F(ButtonTest, AListenerChangingTheListDuringAnInvoke) {
  auto token = std::make_shared<int>(7);  // captured: ASan sees it if a removed listener dies early
  button->onClick.AddListener([this, token] {
    events.push_back("remover saw " + std::to_string(*token));
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { events.push_back("added during invoke"); });
    events.push_back("remover still alive " + std::to_string(*token));
  });
  Add("later");
  // Drops the test's own share, leaving the listener's copy as the only owner. Otherwise the int
  // would outlive a listener destroyed too early and the check would prove nothing.
  token.reset();
  button->onClick.Invoke();
  EXPECT_THAT(events,
              ElementsAre("Card.onClick", "remover saw 7", "remover still alive 7", "later"));
  events.clear();
  button->onClick.Invoke();
  EXPECT_THAT(events, ElementsAre("Card.onClick", "added during invoke"));
}

TEST_F(ButtonTest, AFailingListenerWritesOneErrorLineAndTheOthersStillRun) {
  button->onClick.AddListener([] { Ref<SceneObject>()->SetActive(false); });
  button->onClick.AddListener([] { throw std::runtime_error("boom"); });
  Add("after");
  button->onClick.Invoke();
  EXPECT_THAT(events, ElementsAre("Card.onClick", "after"));
  // One error for the empty Ref and one for the exception.
  EXPECT_EQ(sink.CountErrors(), 2);
  EXPECT_TRUE(sink.HasSubstring("(in Button.onClick on Card)"));
}

// A card disables its button from its click; a key can still take it through Invoke.
TEST_F(ButtonTest, InvokeRunsTheListenersOfADisabledButton) {
  button->onClick.AddListener([this] { button->SetInteractable(false); });
  Tap(kCenter);
  EXPECT_THAT(events, ElementsAre("Card.onClick"));
  events.clear();
  Tap(kCenter);
  EXPECT_TRUE(events.empty());
  button->onClick.Invoke();
  EXPECT_THAT(events, ElementsAre("Card.onClick"));
}

}  // namespace
}  // namespace engine::test
