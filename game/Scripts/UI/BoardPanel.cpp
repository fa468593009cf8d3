#include "game/Scripts/UI/BoardPanel.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "game/Scripts/Manager/DailyChallenge.h"
#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/UI/TextEntry.h"

namespace {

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

}  // namespace

void BoardPanel::OnStart() {
  engine::Ref<BoardPanel> self(this);
  boardButton->onClick.AddListener([self] { self->Toggle(); });
  closeButton->onClick.AddListener([self] { self->Close(); });
  nameButton->onClick.AddListener([self] { self->BeginTyping(Field::Name); });
  friendButton->onClick.AddListener([self] { self->BeginTyping(Field::Code); });
  deleteButton->onClick.AddListener([self] { self->OnDelete(); });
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

void BoardPanel::Close() {
  if (typing_ != Field::None && TextEntry::current) TextEntry::current->End();
  typing_ = Field::None;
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
  if (!boardPanel->ActiveSelf()) return;
  BoardLink* link = BoardLink::current;
  if (typing_ != Field::None && TextEntry::current) {
    TextEntry& entry = *TextEntry::current;
    const TextEntry::State state = entry.GetState();
    if (state == TextEntry::State::Typing) {
      (typing_ == Field::Name ? nameText : codeText)->SetText(entry.Text() + "|");
    } else {
      const Field field = typing_;
      const std::string text = entry.Text();
      entry.End();
      typing_ = Field::None;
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
    meText->SetText(FillIn(Tr("board.rank"),
                           {std::to_string(view.rank),
                            std::to_string(static_cast<int>(std::lround(view.percentile)))}));
  } else {
    meText->SetText(Tr("board.unranked"));
  }
  ShowEntries(*topList, ready ? view.top : std::vector<BoardEntry>{});
  ShowEntries(*friendList, ready ? view.friends : std::vector<BoardEntry>{});
  ShowRuns();
  nameText->SetText(FillIn(Tr("board.name"), {view.nickname.empty() ? Tr("board.noName")
                                                                     : view.nickname}));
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
    SetText(*row, "Name",
            has ? ShownName(entries[i].nickname)
                : (i == 0 ? Tr(which == 0 ? "board.noOne" : "board.noFriends") : ""));
    SetText(*row, "Score", has ? std::to_string(entries[i].score) : "");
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
        text = FillIn(Tr("board.run.refused"), {run.date, std::to_string(run.claimed), run.reason});
        break;
    }
    SetText(*row, "Text", text);
  }
}

void BoardPanel::DumpState(engine::Json& out) const {
  engine::DumpReferences<BoardPanel>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> BoardPanel::ReferenceFields() const {
  return engine::ViewReferences<BoardPanel>(*this, kReferences);
}
