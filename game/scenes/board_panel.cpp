/*
 * Builds the start menu's board: a round button on the menu's frame, and the dimmed, hidden panel
 * with three tabbed pages for ranked scores, friends and the player's own runs. Rows and texts
 * start empty; only captions and buttons get a text key. Each part the controller needs is put in
 * the scene's ReferenceTargets under a "BoardPanel." name as it is made, and one Wire call at the
 * end hands them to the BoardPanel component. MakeBoardButton therefore has to run before
 * MakeBoardPanel on the same scene, or the board button is not in the list when it is wired.
 */
#include "game/scenes/board_panel.h"

#include <string>

#include "engine/core/reference_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/Scripts/UI/BoardPanel.h"
#include "game/scenes/hud_layout.h"
#include "game/scenes/ui_kit.h"

namespace game {

namespace {

using engine::SceneObject;
using ui::Palette;
namespace at = hud_layout::board_panel;

// Rows "Row0", ... of rank, name, score and a watch button, from the top of page.
SceneObject& EntryList(engine::Scene& scene, SceneObject& page, const char* name,
                       const ui::Spot& spot, int rows) {
  SceneObject& list = ui::Place(scene, name, page, spot);
  for (int i = 0; i < rows; ++i) {
    // Rows hang from the list's top edge, each centred in its own pitch: with a pitch of 146, Row0
    // sits at -73 and Row1 at -219. A row is 136 high, which leaves 10 between neighbours.
    SceneObject& row = ui::Place(
        scene, "Row" + std::to_string(i), list,
        {.anchor = {0.5f, 1}, .size = at::kRowSize, .position = {0, -at::kRowPitch * (i + 0.5f)}});
    // Even rows are opaque and odd ones at 0.55, so that neighbouring rows read as stripes.
    ui::AddImage(row, "", {0.98f, 0.9f, 0.76f, i % 2 == 0 ? 1.0f : 0.55f}).SetCornerRadius(36);
    ui::Label(scene, "Rank", row, {.text = "", .fontSize = 40, .color = Palette::kInkSoft},
              at::kRank);
    ui::Label(scene, "Name", row, {.text = "", .fontSize = 40}, at::kName)
        .SetAlignment(engine::TextAlign::Left);
    ui::Label(scene, "Score", row, {.text = "", .fontSize = 36, .color = Palette::kTitle},
              at::kScore)
        .SetAlignment(engine::TextAlign::Left);
    // Hidden through its owner object, so that a row with nothing filled in offers no button.
    ui::PillButton(scene, "WatchButton", row, {.key = "daily.watch"}, at::kRowWatch)
        .Owner()
        .SetActive(false);
  }
  return list;
}

// A row of a text and a button at its right; adds both to targets under the fields named.
void TextAndButton(engine::Scene& scene, SceneObject& page, const ui::Spot& spot, const char* row,
                   const char* text, const char* button, const char* key, const char* textField,
                   const char* buttonField) {
  // The names, the key and the fields are all const char*, so swapped arguments still compile;
  // check the order at each call.
  auto& targets = scene.Service<engine::ReferenceTargets>();
  SceneObject& line = ui::Place(scene, row, page, spot);
  ui::AddImage(line, "", {0.98f, 0.88f, 0.72f, 1}).SetCornerRadius(40);
  // The text ends at 560 from the row's left edge and the button starts at 585 (860 - 140 - 135),
  // so a wider text box soon runs under the button.
  engine::Text& label = ui::Label(scene, text, line, {.text = "", .fontSize = 40}, at::kRowText);
  label.SetAlignment(engine::TextAlign::Left);
  label.SetWrap(true);  // what is typed may run longer than a name
  targets.Add(textField, label);
  targets.Add(buttonField, ui::PillButton(scene, button, line, {.key = key}, at::kRowButton));
}

}  // namespace

// The button is a child of frame, not of the panel's holder, so it stays in view while the panel
// is hidden.
void MakeBoardButton(engine::Scene& scene, SceneObject& frame) {
  scene.Service<engine::ReferenceTargets>().Add(
      "BoardPanel.boardButton", ui::RoundButton(scene, "BoardButton", frame, "icon_board",
                                                hud_layout::start_menu::kBoardButton));
}

BoardPanel& MakeBoardPanel(engine::Scene& scene, SceneObject& frame) {
  namespace menu = hud_layout::start_menu;
  auto& targets = scene.Service<engine::ReferenceTargets>();
  SceneObject& holder =
      ui::Place(scene, "BoardPanel", frame,
                {.size = engine::Canvas::kDefaultReference * menu::kScreenDimFrames});
  ui::AddImage(holder, "", Palette::kDim);
  SceneObject& card = ui::PaperPanel(scene, "Panel", holder, at::kCard, "board.title");
  // PaperPanel is given only a size, so the card is placed again here to lift it kCardY above the
  // holder's centre.
  card.GetComponent<engine::UiRect>()->Place({0.5f, 0.5f}, at::kCard, {0, at::kCardY},
                                             {0.5f, 0.5f});
  targets.Add("BoardPanel.boardPanel", holder);
  targets.Add("BoardPanel.statusText",
              ui::Label(scene, "StatusText", card,
                        {.text = "", .fontSize = 36, .color = Palette::kInkSoft}, at::kStatusText));
  targets.Add("BoardPanel.meText",
              ui::Label(scene, "MeText", card, {.text = "", .fontSize = 44}, at::kMeText));

  // The tabs, and the page of each; the one shown wears the golden ring.
  const struct {
    const char* tab;
    const char* key;
    // A reference is enough: the spots are namespace constants and outlive this table.
    const ui::Spot& spot;
    const char* page;
    const char* tabField;
    const char* pageField;
  } tabs[] = {
      {"TopTab", "board.top", at::kTopTab, "TopPage", "BoardPanel.topTab", "BoardPanel.topPage"},
      {"FriendTab", "board.friends", at::kFriendTab, "FriendPage", "BoardPanel.friendTab",
       "BoardPanel.friendPage"},
      {"MeTab", "board.mine", at::kMeTab, "MePage", "BoardPanel.meTab", "BoardPanel.mePage"},
  };
  // Filled in the order of tabs[]; the names top, friends and mine below rely on that order, so a
  // reordered table needs them changed too.
  SceneObject* pages[3] = {};
  for (int i = 0; i < 3; ++i) {
    engine::Button& tab =
        ui::PillButton(scene, tabs[i].tab, card, {.key = tabs[i].key}, tabs[i].spot);
    SceneObject& chosen = ui::Place(scene, "Chosen", tab.Owner(), at::kChosenTab);
    // The ring is 310 x 160 over a 280 x 130 tab, so it reaches 15 past each side, just to the
    // next tab's edge. It lies over its tab and must let taps through to it.
    ui::AddImage(chosen, "select_ring").SetRaycastTarget(false);
    chosen.SetActive(i == 0);
    targets.Add(tabs[i].tabField, tab);
    pages[i] = &ui::Place(scene, tabs[i].page, card, at::kPage);
    // The same test as for the ring above, so that the page shown at first is the one whose tab is
    // marked.
    pages[i]->SetActive(i == 0);
    targets.Add(tabs[i].pageField, *pages[i]);
  }
  SceneObject& top = *pages[0];
  SceneObject& friends = *pages[1];
  SceneObject& mine = *pages[2];

  // The list's height is its rows times the pitch (5 x 146 = 730), so a change to kTopRows needs a
  // new height in kTopList.
  targets.Add("BoardPanel.topList", EntryList(scene, top, "TopList", at::kTopList, at::kTopRows));
  // Three rows end 438 below the page's top, and the code row starts at 640 (410 + 300 - 70). A
  // fourth row would still fit at 584, a fifth would run into it.
  targets.Add("BoardPanel.friendList",
              EntryList(scene, friends, "FriendList", at::kFriendList, at::kFriendRows));
  TextAndButton(scene, friends, at::kCodeRow, "CodeRow", "CodeText", "FriendButton",
                "board.addFriend", "BoardPanel.codeText", "BoardPanel.friendButton");

  ui::Label(scene, "RunListCaption", mine,
            {.key = "board.runs", .fontSize = 40, .color = Palette::kTitle}, at::kRunCaption);
  SceneObject& runs = ui::Place(scene, "RunList", mine, at::kRunList);
  // Four rows at a pitch of 94 fill the list's 376, which ends 34 above the name row; a fifth
  // would overlap that row.
  for (int i = 0; i < at::kRunRows; ++i) {
    SceneObject& row = ui::Place(scene, "Row" + std::to_string(i), runs,
                                 {.anchor = {0.5f, 1},
                                  .size = at::kRunRowSize,
                                  .position = {0, -at::kRunPitch * (i + 0.5f)}});
    ui::Label(scene, "Text", row, {.text = "", .fontSize = 32, .color = Palette::kInkSoft},
              {.size = at::kRunRowSize})
        .SetWrap(true);
  }
  targets.Add("BoardPanel.runList", runs);
  TextAndButton(scene, mine, at::kNameRow, "NameRow", "NameText", "NameButton", "board.setName",
                "BoardPanel.nameText", "BoardPanel.nameButton");
  targets.Add(
      "BoardPanel.deleteButton",
      ui::PillButton(scene, "DeleteButton", mine, {.key = "board.delete"}, at::kDeleteButton));

  // The notice is the card's child, not a page's, so it stays in view whichever tab is chosen.
  targets.Add("BoardPanel.noticeText",
              ui::Label(scene, "NoticeText", card,
                        {.text = "", .fontSize = 34, .color = Palette::kTitle}, at::kNoticeText));
  targets.Add("BoardPanel.closeButton", ui::PillButton(scene, "CloseButton", card,
                                                       {.key = "common.close"}, at::kCloseButton));
  holder.SetActive(false);

  // On an object of its own: the panel's holder is hidden, and its controller must hear the
  // board button.
  auto& panel = scene.CreateObject("BoardPanelController").AddComponent<BoardPanel>();
  // Wiring comes after the last Add, since it ties the component's fields to the entries gathered
  // so far; a new part has to be added above this line.
  targets.Wire(panel, "BoardPanel", BoardPanel::kReferences);
  return panel;
}

}  // namespace game
