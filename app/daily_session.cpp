#include "app/daily_session.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#if FRUITBOX_BOARD
#include "app/board/board_client.h"
#endif
#include "app/build_id.h"
#include "app/replay_store.h"
#include "engine/automation/screen_rect.h"
#include "engine/automation/script.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/runtime/engine.h"
#include "game/Scripts/Manager/DailyChallenge.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/Model/HapticsChoice.h"
#include "game/Scripts/Model/Settings.h"
#include "game/scenes/game_context.h"
#include "game/scenes/scenes.h"

namespace fruitbox {

namespace {

namespace fs = std::filesystem;

constexpr const char* kReplayMarkPath = "ReplayCanvas/Frame/ReplayMark";
// The largest screen a watched replay may have recorded (2160 x 3840).
constexpr long kWatchMaxPixels = 2160L * 3840L;

bool IsRunScene(engine::World& world) {
  return world.ActiveSceneName() == "GameScene";
}

}  // namespace

std::string MakeThrowawayFolder() {
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  if (error || !fs::is_directory(base, error)) base = engine::DataFolder();
  std::string pattern = (base / "fruitbox-replay-XXXXXX").string();
  // mkdtemp creates the folder and writes its unique name over the six X's in place, so pattern
  // holds the real path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    engine::Log::Error("Cannot make a throwaway data folder in " + base.string());
    return "";
  }
  return pattern;
}

DailySession::DailySession(engine::Engine& engine, engine::StateDumper& dumper,
                           game::GameContext& context, const Options& options, BoardClient* board)
    : engine_(engine), dumper_(dumper), context_(context), options_(options), board_(board) {}

DailySession::~DailySession() {
  // The run's scene is unloaded by now; only the folders are left to put right.
  if (!watchFolder_.empty()) {
    engine::SetDataFolder(playerFolder_);
    watchContext_.reset();
    std::error_code ignored;
    fs::remove_all(watchFolder_, ignored);
  }
}

bool DailySession::FixedStep() const {
  return Watching() || DailyChallenge::current.has_value();
}

void DailySession::BeforeFrame(std::vector<engine::InputEvent>& events, size_t& fromWindow) {
  if (player_) {
    // Escape (back) leaves, and so does a finger put down on the replay's mark.
    std::optional<engine::FloatRect> mark;
    if (engine::Scene* scene = engine_.GetWorld().ActiveScene()) {
      if (engine::SceneObject* object = scene->Find(kReplayMarkPath))
        mark = engine::ScreenRectOf(engine_, *object);
    }
    // Leaving is decided before the events are cleared below, so that the replay's own events
    // cannot trigger it.
    bool leave = false;
    for (const auto& event : events) {
      using Type = engine::InputEvent::Type;
      if (event.type == Type::KeyDown && event.key == engine::Key::Escape) leave = true;
      if (event.type == Type::Touch && event.phase == engine::TouchPhase::Began && mark &&
          mark->Contains(event.position))
        leave = true;
    }
    // The window's events already sit in the input queue, so clearing the vector alone would still
    // let them reach the replayed run.
    engine_.GetInput().DropNewest(fromWindow);
    events.clear();
    fromWindow = 0;
    if (leave) {
      StopWatch();
    } else {
      // At its end the replay gives no more input; its last frame stays on screen.
      player_->BeforeFrame(events);
    }
  }
  lastEvents_ = events;
}

void DailySession::AfterFrame() {
  engine::World& world = engine_.GetWorld();
  const bool built = world.ScenesBuilt() != scenesBuilt_;
  scenesBuilt_ = world.ScenesBuilt();
  if (built && retireWatch_) {
    retireWatch_ = false;
    watchContext_.reset();
    std::error_code ignored;
    fs::remove_all(watchFolder_, ignored);
    watchFolder_.clear();
  }
  // A replay whose run left its scene (it was quit) is over.
  if (built && player_ && !IsRunScene(world)) StopWatch();

  if (recorder_ && built) FinishRecording();
  const auto& daily = DailyChallenge::current;
  if (built && IsRunScene(world) && daily && !daily->watching) {
    StartRecording();
  } else if (recorder_) {
    recorder_->Write(recordedFrames_, lastEvents_);
    ++recordedFrames_;
  }
  if (recorder_) {
    GameManager* game = GameManager::Instance.Get();
    if (game) recording_.score = game->Score;
    // The run is over, or left: a restart or quit loads the next scene at the next frame,
    // whose menu must find the replay already kept.
    if ((game && game->CurrentRunState() == GameManager::RunState::Over) || world.HasPendingLoad())
      FinishRecording();
  }

  if (DailyChallenge::watchRequested) {
    DailyChallenge::watchRequested = false;
    // Only from the menu: a board's replay that arrives once a run has begun must not take
    // that run's place.
    if (!player_ && world.ActiveSceneName() == "GameStart" && !world.HasPendingLoad()) {
      StartWatch();
    } else {
      DailyChallenge::watchReplay.clear();
      engine::Log::Info("A replay asked for away from the menu is not played");
    }
  }
}

void DailySession::StartRecording() {
  const DailyChallenge::Run& run = *DailyChallenge::current;
  recorder_ = std::make_unique<engine::Recorder>();
  recording_ = ReplayHeader{};
  recording_.version = BuildId();
  recording_.date = run.date;
  recording_.seed = run.seed;
  recording_.digest = context_.data.digest;
  recording_.width = engine_.ScreenWidth();
  recording_.height = engine_.ScreenHeight();
  recording_.frameTime = DailyChallenge::kFrameTime;
  recording_.swipeSensitivity = run.swipeSensitivity;
  // The input of the scene's first frame is its first line.
  recorder_->Write(0, lastEvents_);
  recordedFrames_ = 1;
}

void DailySession::FinishRecording() {
  recorder_->Finish(recordedFrames_);
  recording_.frames = recordedFrames_;
  const std::string bytes = FormatReplay(recording_, recorder_->Text());
  recorder_.reset();
  KeepDailyReplay(DailyChallenge::ReplayFolder(), recording_, bytes);
#if FRUITBOX_BOARD
  if (board_) board_->Submit(bytes);
#endif
  engine::Log::Info("daily replay " + DailyDateText(recording_.date) + ": score " +
                    std::to_string(recording_.score) + " frames " +
                    std::to_string(recording_.frames) + " bytes " + std::to_string(bytes.size()));
}

void DailySession::StartWatch() {
  // A run of the board, or the day's best.
  std::string path = DailyChallenge::BestReplayPath(DailyChallenge::Today());
  std::string why;
  std::optional<std::string> bytes;
  if (!DailyChallenge::watchReplay.empty()) {
    path = "(a run of the board)";
    bytes = std::move(DailyChallenge::watchReplay);
    DailyChallenge::watchReplay.clear();
  } else {
    bytes = ReadReplayBytes(path, why);
  }
  ReplayRead replay = bytes ? ParseReplay(std::move(*bytes)) : ReplayRead{};
  if (bytes && replay.status != ReplayRead::Status::Ok) why = replay.why;
  if (bytes && replay.status == ReplayRead::Status::Ok) {
    const ReplayHeader& h = replay.header;
    if (h.version != BuildId()) {
      why = "it needs fruitbox " + h.version + ", this is fruitbox " + BuildId();
    } else if (h.digest != context_.data.digest) {
      why = "it was made with other data";
    } else if (std::string wrong = CheckDailyClaim(h); !wrong.empty()) {
      why = wrong;
    } else if (static_cast<long>(h.width) * h.height > kWatchMaxPixels) {
      // A board's replay names any screen; one past a big phone's would cost memory only.
      why = "its screen of " + std::to_string(h.width) + "x" + std::to_string(h.height) +
            " is larger than a phone's";
    } else if (ReplayCheck check = CheckReplayBody(replay.body, path, h);
               check.status != ReplayRead::Status::Ok) {
      why = check.why;
    }
  }
  if (!why.empty()) {
    engine::Log::Error("Cannot play the replay " + path + ": " + why);
    return;
  }
  std::string folder = MakeThrowawayFolder();
  if (folder.empty()) return;

  // The replay's records: fresh ones in the throwaway folder, read before the scenes are
  // built from them.
  playerFolder_ = engine::DataFolder();
  watchFolder_ = folder;
  engine::SetDataFolder(folder);
  // From the assets the session reads, sounds included, as the run's own records were.
  const std::string assetRoot = AssetRootOf(options_);
  // The throwaway folder has no language or vibration record: the watch speaks the player's
  // language, buzzes as the player chose, and plays at the player's volumes and mute (in
  // memory only: nothing of the watch is kept).
  const Language shown = GameTexts::Shared().Current();
  const bool buzzes = HapticsChoice::On();
  watchContext_ = assetRoot.empty() ? std::make_unique<game::GameContext>()
                                    : std::make_unique<game::GameContext>(assetRoot);
  GameTexts::Shared().SetCurrent(shown);
  HapticsChoice::Set(buzzes);
  const Settings& mine = *context_.data.settings;
  Settings& watched = *watchContext_->data.settings;
  watched.volume = mine.volume;
  watched.bgmVolume = mine.bgmVolume;
  watched.isMuted = mine.isMuted;
  engine::World& world = engine_.GetWorld();
  game::RegisterScenes(world, *watchContext_);
  DailyChallenge::current = DailyChallenge::Run{.date = replay.header.date,
                                                .seed = replay.header.seed,
                                                .watching = true,
                                                .swipeSensitivity = replay.header.swipeSensitivity};
  // The recorded screen, fitted into this one.
  engine_.FitScreenTo(replay.header.width, replay.header.height);
  player_ = std::make_unique<engine::ScriptPlayer>(
      engine::ScriptReader(std::move(replay.body), path, DailyChallenge::kFrameTime), engine_,
      dumper_, DailyChallenge::kFrameTime);
  world.LoadScene("GameScene");
  engine::Log::Info("回放 " + path);
}

void DailySession::StopWatch() {
  player_.reset();
  engine_.FitScreenTo(0, 0);
  engine::World& world = engine_.GetWorld();
  game::RegisterScenes(world, context_);
  engine::SetDataFolder(playerFolder_);
  DailyChallenge::current.reset();
  world.LoadScene("GameStart");
  retireWatch_ = true;
}

}  // namespace fruitbox
