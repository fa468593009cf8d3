#include "game/Scripts/UI/BoardPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/utf8.h"
#include "engine/ui/ui_rect.h"
#include "game/Scripts/Manager/DailyChallenge.h"
#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/Model/Nickname.h"
#include "game/Scripts/UI/TextEntry.h"
#include "game/scenes/hud_layout.h"

namespace {

namespace at = game::hud_layout::board_panel;

// The largest font of each text that shrinks to fit, and the least any text is drawn at.
constexpr float kNameSize = 38;   // a row's name
constexpr float kScoreSize = 36;  // a row's score, under the name
constexpr float kLineSize = 40;   // the name and code lines
constexpr float kMeSize = 44;
constexpr float kLeastSize = 32;

engine::Text* TextOf(engine::SceneObject& row, const char* child) {
  engine::SceneObject* object = row.FindChild(child);
  return object ? object->GetComponent<engine::Text>() : nullptr;
}

void SetText(engine::SceneObject& row, const char* child, const std::string& text) {
  if (engine::Text* label = TextOf(row, child)) label->SetText(text);
}

std::string ShownName(const std::string& nickname) {
  return nickname.empty() ? Tr("board.anonymous") : nickname;
}

// The width of a text's widest line in ems, at most: a CJK character is an em, a figure 0.6
// and anything else 0.92 (an m).
float Ems(const std::string& text) {
  std::u32string chars;
  if (!engine::DecodeUtf8(text, chars)) return 0;
  float widest = 0, line = 0;
  for (char32_t c : chars) {
    if (c == U'\n') {
      line = 0;
      continue;
    }
    line += c >= 0x1100 ? 1.0f : (c >= U'0' && c <= U'9') ? 0.6f : 0.92f;
    widest = std::max(widest, line);
  }
  return widest;
}

// A player's name is any 16 characters, a figure any size: the label's font shrinks until the
// widest such text fits its width, but never under what a phone player reads; the rects leave
// room for that.
void FitText(engine::Text& label, const std::string& text, float size, float width) {
  const float ems = Ems(text);
  label.SetFontSize(ems > 0 ? std::clamp(width * 0.96f / ems, kLeastSize, size) : size);
  label.SetText(text);
}

// "Name: NAME" on one line, or with the name under its caption where one line would be too
// small to read, so that a name is never broken.
std::string CaptionedName(const std::string& name, float width) {
  const std::string line = FillIn(Tr("board.name"), {name});
  if (Ems(line) * kLeastSize <= width * 0.96f) return line;
  std::string caption = FillIn(Tr("board.name"), {""});
  while (!caption.empty() && caption.back() == ' ')
    caption.pop_back();
  return caption + "\n" + name;
}

// A board's reason, cut to what the two lines of a run have room for.
std::string ShortReason(const std::string& reason) {
  constexpr size_t kChars = 40;
  // Read to its end, past the characters kept: a reason that is not all UTF-8 is not shown.
  size_t chars = 0;
  size_t kept = 0;  // the bytes of the first kChars characters
  for (size_t i = 0; i < reason.size(); ++chars) {
    char32_t code = 0;
    const size_t length = engine::DecodeUtf8(std::string_view(reason).substr(i), code);
    if (length == 0) return "";
    i += length;
    if (chars < kChars) kept = i;
  }
  if (chars <= kChars) return reason;
  return reason.substr(0, kept) + "…";
}

}  // namespace

void BoardPanel::OnStart() {
  engine::Ref<BoardPanel> self(this);
  boardButton->onClick.AddListener([self] { self->Toggle(); });
  closeButton->onClick.AddListener([self] { self->Close(); });
  nameButton->onClick.AddListener([self] { self->BeginTyping(Field::Name); });
  friendButton->onClick.AddListener([self] { self->BeginTyping(Field::Code); });
  deleteButton->onClick.AddListener([self] { self->OnDelete(); });
  topTab->onClick.AddListener([self] { self->ShowPage(0); });
  friendTab->onClick.AddListener([self] { self->ShowPage(1); });
  meTab->onClick.AddListener([self] { self->ShowPage(2); });
  engine::SceneObject* lists[] = {&*topList, &*friendList};
  for (int list = 0; list < 2; ++list) {
    for (size_t i = 0;; ++i) {
      engine::SceneObject* row = lists[list]->FindChild("Row" + std::to_string(i));
      if (!row) break;
      rowRuns_[list].emplace_back();
      engine::SceneObject* watch = row->FindChild("WatchButton");
      if (!watch) continue;
      if (auto* button = watch->GetComponent<engine::Button>()) {
        button->onClick.AddListener([self, list, i] {
          BoardLink* link = BoardLink::current;
          const std::string& run = self->rowRuns_[list][i];
          if (link && !run.empty()) link->Watch(run);
        });
      }
    }
  }
  Show();
}

void BoardPanel::Open() {
  boardPanel->SetActive(true);
  confirmDelete_ = false;
  if (BoardLink* link = BoardLink::current) link->Refresh(DailyChallenge::Today());
  Show();
}

void BoardPanel::ShowPage(int page) {
  engine::Button* tabs[] = {&*topTab, &*friendTab, &*meTab};
  engine::SceneObject* pages[] = {&*topPage, &*friendPage, &*mePage};
  for (int i = 0; i < 3; ++i) {
    pages[i]->SetActive(i == page);
    if (engine::SceneObject* chosen = tabs[i]->Owner().FindChild("Chosen"))
      chosen->SetActive(i == page);
  }
}

void BoardPanel::Close() {
  // Back (or the close button) while a name or code is typed gives up the typing only, also
  // when the entry itself took the key this frame.
  if (typing_ != Field::None || typingEnded_) {
    if (typing_ != Field::None && TextEntry::current) TextEntry::current->End();
    typing_ = Field::None;
    typingEnded_ = false;
    shown_ = 0;
    return;
  }
  boardPanel->SetActive(false);
}

void BoardPanel::Toggle() {
  if (boardPanel->ActiveSelf()) {
    Close();
  } else {
    Open();
  }
}

void BoardPanel::OnFrame() {
  typingEnded_ = false;
  if (!boardPanel->ActiveSelf()) return;
  BoardLink* link = BoardLink::current;
  if (typing_ != Field::None && TextEntry::current) {
    TextEntry& entry = *TextEntry::current;
    const TextEntry::State state = entry.GetState();
    if (state == TextEntry::State::Typing) {
      FitText(*(typing_ == Field::Name ? nameText : codeText), entry.Text() + "|", kLineSize,
              at::kRowText.size.x);
    } else {
      const Field field = typing_;
      const std::string text = entry.Text();
      entry.End();
      typing_ = Field::None;
      typingEnded_ = true;
      if (state == TextEntry::State::Done && link) {
        if (field == Field::Name) {
          link->SetNickname(text);
        } else {
          link->AddFriend(text);
        }
      }
      shown_ = 0;  // the typed text gives way to the board's
    }
  }
  if (typing_ == Field::None && (!link || link->View().serial != shown_)) Show();
}

void BoardPanel::BeginTyping(Field field) {
  BoardLink* link = BoardLink::current;
  if (!link || !TextEntry::current || typing_ != Field::None) return;
  typing_ = field;
  const std::string prompt = Tr(field == Field::Name ? "board.typing.name" : "board.typing.code");
  TextEntry::current->Begin(field == Field::Name ? link->View().nickname : "", prompt);
  noticeText->SetText(prompt);
}

void BoardPanel::OnDelete() {
  BoardLink* link = BoardLink::current;
  if (!link) return;
  // A second tap deletes: the first only asks.
  if (!confirmDelete_) {
    confirmDelete_ = true;
    noticeText->SetText(Tr("board.deleteConfirm"));
    return;
  }
  confirmDelete_ = false;
  link->DeleteEverything();
}

void BoardPanel::Show() {
  BoardLink* link = BoardLink::current;
  static const BoardView kNone;
  const BoardView& view = link ? link->View() : kNone;
  shown_ = view.serial;
  const bool ready = view.status == BoardView::Status::Ready;
  switch (view.status) {
    case BoardView::Status::Off:
    case BoardView::Status::Unreachable:
      statusText->SetText(Tr("board.unreachable"));
      break;
    case BoardView::Status::Loading:
      statusText->SetText(Tr("board.loading"));
      break;
    case BoardView::Status::Ready:
      statusText->SetText(FillIn(Tr("board.day"), {view.date, std::to_string(view.total)}));
      break;
  }
  if (!ready) {
    meText->SetText("");
  } else if (view.ranked) {
    FitText(
        *meText,
        FillIn(Tr("board.rank"), {std::to_string(view.rank),
                                  std::to_string(static_cast<int>(std::lround(view.percentile)))}),
        kMeSize, at::kMeText.size.x);
  } else {
    meText->SetText(Tr("board.unranked"));
  }
  ShowEntries(*topList, ready ? view.top : std::vector<BoardEntry>{});
  ShowEntries(*friendList, ready ? view.friends : std::vector<BoardEntry>{});
  ShowRuns();
  FitText(*nameText,
          CaptionedName(view.nickname.empty() ? Tr("board.noName") : view.nickname,
                        at::kRowText.size.x),
          kLineSize, at::kRowText.size.x);
  codeText->SetText(view.code.empty() ? "" : FillIn(Tr("board.code"), {view.code}));
  nameButton->SetInteractable(link && TextEntry::current);
  friendButton->SetInteractable(link && TextEntry::current);
  deleteButton->SetInteractable(link != nullptr);
  if (!confirmDelete_) noticeText->SetText(view.notice.empty() ? "" : Tr(view.notice));
}

void BoardPanel::ShowEntries(engine::SceneObject& list, const std::vector<BoardEntry>& entries) {
  const int which = &list == &*topList ? 0 : 1;
  std::vector<std::string>& runs = rowRuns_[which];
  for (size_t i = 0; i < runs.size(); ++i) {
    engine::SceneObject* row = list.FindChild("Row" + std::to_string(i));
    if (!row) continue;
    const bool has = i < entries.size();
    runs[i] = has ? entries[i].run : "";
    SetText(*row, "Rank", has ? std::to_string(entries[i].rank) : "");
    if (engine::Text* name = TextOf(*row, "Name")) {
      // Over its score, or alone in the middle of the row when there is none.
      if (auto* rect = name->Owner().GetComponent<engine::UiRect>()) {
        rect->Place(at::kName.anchor, at::kName.size,
                    {at::kName.position.x, has ? at::kName.position.y : 0}, at::kName.pivot);
      }
      FitText(*name,
              has ? ShownName(entries[i].nickname)
                  : (i == 0 ? Tr(which == 0 ? "board.noOne" : "board.noFriends") : ""),
              kNameSize, at::kName.size.x);
    }
    if (engine::Text* score = TextOf(*row, "Score"))
      FitText(*score, has ? std::to_string(entries[i].score) : "", kScoreSize, at::kScore.size.x);
    if (engine::SceneObject* watch = row->FindChild("WatchButton"))
      watch->SetActive(has && !entries[i].run.empty());
  }
}

void BoardPanel::ShowRuns() {
  BoardLink* link = BoardLink::current;
  const std::vector<BoardRun> none;
  const std::vector<BoardRun>& runs = link ? link->View().runs : none;
  for (size_t i = 0;; ++i) {
    engine::SceneObject* row = runList->FindChild("Row" + std::to_string(i));
    if (!row) break;
    if (i >= runs.size()) {
      SetText(*row, "Text", i == 0 ? Tr("board.noRuns") : "");
      continue;
    }
    const BoardRun& run = runs[i];
    std::string text;
    switch (run.state) {
      case BoardRun::State::Waiting:
        text = FillIn(Tr("board.run.waiting"), {run.date, std::to_string(run.claimed)});
        break;
      case BoardRun::State::Queued:
        text = FillIn(Tr("board.run.queued"), {run.date, std::to_string(run.claimed)});
        break;
      case BoardRun::State::Verified:
        text = FillIn(Tr("board.run.verified"),
                      {run.date, std::to_string(run.score), std::to_string(run.rank)});
        break;
      case BoardRun::State::Refused:
        text = FillIn(Tr("board.run.refused"),
                      {run.date, std::to_string(run.claimed), ShortReason(run.reason)});
        break;
    }
    SetText(*row, "Text", text);  // two lines at the least size
  }
}

void BoardPanel::DumpState(engine::Json& out) const {
  engine::DumpReferences<BoardPanel>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> BoardPanel::ReferenceFields() const {
  return engine::ViewReferences<BoardPanel>(*this, kReferences);
}
