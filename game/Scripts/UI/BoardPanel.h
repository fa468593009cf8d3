#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/Scripts/Board/BoardLink.h"
#include "game/Scripts/UI/LocalizedText.h"

// The start menu's board panel: the board button beside the daily row opens it, in the
// player's language. Over three pages under their tabs it shows the day's top, the player's
// friends (with the code to add one) and their own runs' states, name and deletion; above
// them the player's rank and percentile. A run of the top or of a friend can be watched (the
// watch mode: on a throwaway data folder, never paying coins). It reads BoardLink::current and
// redraws when the link's view changes; without a link it says the board cannot be reached.
class BoardPanel : public engine::Behaviour, public LanguageListener {
 public:
  engine::Ref<engine::Button> boardButton;  // beside the daily row
  engine::Ref<engine::SceneObject> boardPanel;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Text> statusText;
  engine::Ref<engine::Text> meText;
  engine::Ref<engine::Button> topTab;
  engine::Ref<engine::Button> friendTab;
  engine::Ref<engine::Button> meTab;
  engine::Ref<engine::SceneObject> topPage;
  engine::Ref<engine::SceneObject> friendPage;
  engine::Ref<engine::SceneObject> mePage;
  // Rows "Row0", "Row1", ... under each list, each with "Rank", "Name", "Score" and a
  // "WatchButton" (the runs' rows have one "Text").
  engine::Ref<engine::SceneObject> topList;
  engine::Ref<engine::SceneObject> friendList;
  engine::Ref<engine::SceneObject> runList;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Button> nameButton;
  engine::Ref<engine::Text> codeText;
  engine::Ref<engine::Button> friendButton;
  engine::Ref<engine::Button> deleteButton;
  engine::Ref<engine::Text> noticeText;

  static const engine::ReferenceField<BoardPanel> kReferences[];

  void Open();
  void Close();
  void Toggle();
  // 0: the top, 1: the friends, 2: the player's own.
  void ShowPage(int page);

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;
  void OnLanguageChanged() override { Show(); }

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  enum class Field { None, Name, Code };

  void Show();
  void ShowEntries(engine::SceneObject& list, const std::vector<BoardEntry>& entries);
  void ShowRuns();
  void BeginTyping(Field field);
  void OnDelete();

  unsigned long shown_ = 0;  // the view's serial last drawn
  Field typing_ = Field::None;
  bool typingEnded_ = false;  // the entry ended this frame
  bool confirmDelete_ = false;
  std::vector<std::string> rowRuns_[2];  // the run of each row of the top and friends lists
};

inline const engine::ReferenceField<BoardPanel> BoardPanel::kReferences[] = {
    engine::Reference<&BoardPanel::boardButton>("boardButton"),
    engine::Reference<&BoardPanel::boardPanel>("boardPanel"),
    engine::Reference<&BoardPanel::closeButton>("closeButton"),
    engine::Reference<&BoardPanel::statusText>("statusText"),
    engine::Reference<&BoardPanel::meText>("meText"),
    engine::Reference<&BoardPanel::topTab>("topTab"),
    engine::Reference<&BoardPanel::friendTab>("friendTab"),
    engine::Reference<&BoardPanel::meTab>("meTab"),
    engine::Reference<&BoardPanel::topPage>("topPage"),
    engine::Reference<&BoardPanel::friendPage>("friendPage"),
    engine::Reference<&BoardPanel::mePage>("mePage"),
    engine::Reference<&BoardPanel::topList>("topList"),
    engine::Reference<&BoardPanel::friendList>("friendList"),
    engine::Reference<&BoardPanel::runList>("runList"),
    engine::Reference<&BoardPanel::nameText>("nameText"),
    engine::Reference<&BoardPanel::nameButton>("nameButton"),
    engine::Reference<&BoardPanel::codeText>("codeText"),
    engine::Reference<&BoardPanel::friendButton>("friendButton"),
    engine::Reference<&BoardPanel::deleteButton>("deleteButton"),
    engine::Reference<&BoardPanel::noticeText>("noticeText"),
};
