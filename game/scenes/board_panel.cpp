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

// A list under its caption: rows "Row0", ... of rank, name, score and a watch button.
SceneObject& EntryList(engine::Scene& scene, SceneObject& card, const char* name,
                       std::string_view caption, const ui::Spot& captionSpot, const ui::Spot& spot,
                       int rows) {
  ui::Label(scene, std::string(name) + "Caption", card,
            {.key = caption, .fontSize = 40, .color = Palette::kTitle}, captionSpot);
  SceneObject& list = ui::Place(scene, name, card, spot);
  for (int i = 0; i < rows; ++i) {
    SceneObject& row = ui::Place(
        scene, "Row" + std::to_string(i), list,
        {.anchor = {0.5f, 1}, .size = at::kRowSize, .position = {0, -at::kRowPitch * (i + 0.5f)}});
    ui::AddImage(row, "", {0.98f, 0.9f, 0.76f, i % 2 == 0 ? 1.0f : 0.55f}).SetCornerRadius(30);
    ui::Label(scene, "Rank", row, {.text = "", .fontSize = 38, .color = Palette::kInkSoft},
              at::kRank);
    ui::Label(scene, "Name", row, {.text = "", .fontSize = 38}, at::kName)
        .SetAlignment(engine::TextAlign::Left);
    ui::Label(scene, "Score", row, {.text = "", .fontSize = 38}, at::kScore);
    ui::PillButton(scene, "WatchButton", row, {.key = "daily.watch"}, at::kRowWatch)
        .Owner()
        .SetActive(false);
  }
  return list;
}

}  // namespace

BoardPanel& MakeBoardPanel(engine::Scene& scene, SceneObject& frame) {
  namespace menu = hud_layout::start_menu;
  auto& targets = scene.Service<engine::ReferenceTargets>();
  targets.Add("BoardPanel.boardButton",
              ui::RoundButton(scene, "BoardButton", frame, "icon_board", menu::kBoardButton));

  SceneObject& holder =
      ui::Place(scene, "BoardPanel", frame,
                {.size = engine::Canvas::kDefaultReference * menu::kScreenDimFrames});
  ui::AddImage(holder, "", Palette::kDim);
  SceneObject& card = ui::PaperPanel(scene, "Panel", holder, at::kCard, "board.title");
  card.GetComponent<engine::UiRect>()->Place({0.5f, 0.5f}, at::kCard, {0, at::kCardY},
                                             {0.5f, 0.5f});
  targets.Add("BoardPanel.boardPanel", holder);
  targets.Add("BoardPanel.statusText",
              ui::Label(scene, "StatusText", card,
                        {.text = "", .fontSize = 36, .color = Palette::kInkSoft}, at::kStatusText));
  targets.Add("BoardPanel.meText",
              ui::Label(scene, "MeText", card, {.text = "", .fontSize = 44}, at::kMeText));
  targets.Add("BoardPanel.topList", EntryList(scene, card, "TopList", "board.top", at::kTopCaption,
                                              at::kTopList, at::kTopRows));
  targets.Add("BoardPanel.friendList",
              EntryList(scene, card, "FriendList", "board.friends", at::kFriendCaption,
                        at::kFriendList, at::kFriendRows));

  ui::Label(scene, "RunListCaption", card,
            {.key = "board.runs", .fontSize = 40, .color = Palette::kTitle}, at::kRunCaption);
  SceneObject& runs = ui::Place(scene, "RunList", card, at::kRunList);
  for (int i = 0; i < at::kRunRows; ++i) {
    SceneObject& row = ui::Place(scene, "Row" + std::to_string(i), runs,
                                 {.anchor = {0.5f, 1},
                                  .size = at::kRunRowSize,
                                  .position = {0, -at::kRunPitch * (i + 0.5f)}});
    ui::Label(scene, "Text", row, {.text = "", .fontSize = 32, .color = Palette::kInkSoft},
              {.size = at::kRunRowSize});
  }
  targets.Add("BoardPanel.runList", runs);

  const struct {
    const char* row;
    const char* text;
    const char* button;
    const char* key;
    const ui::Spot& spot;
    const char* textField;
    const char* buttonField;
  } lines[] = {{"NameRow", "NameText", "NameButton", "board.setName", at::kNameRow,
                "BoardPanel.nameText", "BoardPanel.nameButton"},
               {"CodeRow", "CodeText", "FriendButton", "board.addFriend", at::kCodeRow,
                "BoardPanel.codeText", "BoardPanel.friendButton"}};
  for (const auto& line : lines) {
    SceneObject& row = ui::Place(scene, line.row, card, line.spot);
    ui::AddImage(row, "", {0.98f, 0.88f, 0.72f, 1}).SetCornerRadius(36);
    engine::Text& text =
        ui::Label(scene, line.text, row, {.text = "", .fontSize = 40}, at::kRowText);
    text.SetAlignment(engine::TextAlign::Left);
    targets.Add(line.textField, text);
    targets.Add(line.buttonField,
                ui::PillButton(scene, line.button, row, {.key = line.key}, at::kRowButton));
  }
  targets.Add("BoardPanel.noticeText",
              ui::Label(scene, "NoticeText", card,
                        {.text = "", .fontSize = 34, .color = Palette::kTitle}, at::kNoticeText));
  targets.Add(
      "BoardPanel.deleteButton",
      ui::PillButton(scene, "DeleteButton", card, {.key = "board.delete"}, at::kDeleteButton));
  targets.Add("BoardPanel.closeButton", ui::PillButton(scene, "CloseButton", card,
                                                       {.key = "common.close"}, at::kCloseButton));
  holder.SetActive(false);

  // On an object of its own: the panel's holder is hidden, and its controller must hear the
  // board button.
  auto& panel = scene.CreateObject("BoardPanelController").AddComponent<BoardPanel>();
  targets.Wire(panel, "BoardPanel", BoardPanel::kReferences);
  return panel;
}

}  // namespace game
