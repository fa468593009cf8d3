/*
 * Checks a daily replay by playing it again: the file is read and parsed, the build, data digest
 * and daily details it claims are compared with this program's, and its body then runs as a script
 * in a headless session on a temporary folder. The first check that fails ends the work with one
 * printed line and an exit status. Only a run whose score and frame count both equal the header's
 * claim gives kExitOk. The run is told its day and seed through DailyChallenge::current, which is
 * set before Run and reset after it.
 */
#include "app/verify.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/build_id.h"
#include "app/daily_session.h"
#include "app/replay_file.h"
#include "app/runner.h"
#include "engine/automation/script.h"
#include "engine/core/text_excerpt.h"
#include "engine/io/files.h"
#include "game/Scripts/Manager/DailyChallenge.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/data/GameData.h"

namespace fruitbox {

namespace {

// Hands status back unchanged, so an exit of Verify prints its line and returns in one statement.
int Say(const std::string& file, const std::string& verdict, int status) {
  std::printf("%s: %s\n", engine::TextExcerpt(file, 200).c_str(),
              engine::TextExcerpt(verdict, kErrorLineLength).c_str());
  std::fflush(stdout);
  return status;
}

}  // namespace

int Verify(const Options& options) {
  const std::string& file = options.verifyPath;
  std::error_code error;
  // The size is looked at before reading, so an oversized file is never loaded. On failure
  // file_size returns the largest uintmax_t, which would count as too large; the !error test after
  // it sends such a file on to ReadReplayBytes for the real reason.
  if (std::filesystem::is_regular_file(file, error) &&
      std::filesystem::file_size(file, error) > kMaxReplayText && !error) {
    return Say(file,
               "refused: it is larger than " + std::to_string(kMaxReplayText >> 20) +
                   " MiB, the most a replay may hold",
               kVerifyMismatch);
  }
  std::string why;
  std::optional<std::string> bytes = ReadReplayBytes(file, why);
  if (!bytes) return Say(file, "cannot be read: " + why, kVerifyUnusable);
  ReplayRead replay = ParseReplay(std::move(*bytes));
  using Status = ReplayRead::Status;
  if (replay.status == Status::Damaged) return Say(file, "damaged: " + replay.why, kVerifyMismatch);
  if (replay.status == Status::Unreadable)
    return Say(file, "cannot be read: " + replay.why, kVerifyUnusable);
  const ReplayHeader& claim = replay.header;
  // Another build may have other rules for its header: its build is the first thing said.
  if (!claim.version.empty() && claim.version != BuildId()) {
    return Say(file,
               "other build: it needs fruitbox " + engine::TextExcerpt(claim.version, 80) +
                   ", this is fruitbox " + BuildId(),
               kVerifyUnusable);
  }
  if (replay.status == Status::Refused) return Say(file, "refused: " + replay.why, kVerifyMismatch);
  const std::string digest = DataDigest(FRUITBOX_ASSET_DIR "/data");
  if (claim.digest != digest) {
    return Say(file,
               "other data: made with data " + engine::QuotedExcerpt(claim.digest) +
                   ", this game's is " + digest,
               kVerifyUnusable);
  }
  if (std::string wrong = CheckDailyClaim(claim); !wrong.empty())
    return Say(file, "refused: " + wrong, kVerifyMismatch);
  ReplayCheck check = CheckReplayBody(replay.body, file, claim);
  if (check.status == Status::Unreadable)
    return Say(file, "cannot be read: " + check.why, kVerifyUnusable);
  if (check.status != Status::Ok) return Say(file, "refused: " + check.why, kVerifyMismatch);

  const std::string folder = MakeThrowawayFolder();
  if (folder.empty()) return Say(file, "cannot be checked: no throwaway folder", kVerifyUnusable);
  const std::string input = engine::PathJoin(folder, "input.txt");
  if (!engine::WriteWholeFile(input, replay.body)) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return Say(file, "cannot be checked: cannot write " + input, kVerifyUnusable);
  }
  // The run reads its input back from there: one copy of it at a time.
  std::string().swap(replay.body);

  Options run;
  run.headless = true;
  run.frameTime = claim.frameTime;
  run.dataDir = engine::PathJoin(folder, "data");
  run.scene = "GameScene";
  run.scriptPath = input;
  run.logPath = options.logPath;
  run.width = claim.width;
  run.height = claim.height;
  DailyChallenge::current = DailyChallenge::Run{.date = claim.date,
                                                .seed = claim.seed,
                                                .watching = true,
                                                .swipeSensitivity = claim.swipeSensitivity};
  long frames = 0;
  int score = 0;
  // The hook copies the score out after each frame, because the session is over once Run returns.
  // A frame without a GameManager keeps the last score; a run that never has one reports 0.
  int status = Run(run, [&](engine::Engine&) {
    ++frames;
    if (GameManager* game = GameManager::Instance.Get()) score = game->Score;
  });
  DailyChallenge::current.reset();
  std::error_code ignored;
  // With an error_code remove_all reports failure instead of throwing, so a folder that cannot be
  // deleted does not change the verdict.
  std::filesystem::remove_all(folder, ignored);

  const std::string figures =
      "score " + std::to_string(score) + ", frames " + std::to_string(frames);
  // Right figures are not enough if the script failed. With a claim of 1200 in 3600 frames, a run
  // ending at 1200 after 3599 frames is a mismatch too.
  if (status == kExitOk && score == claim.score && frames == claim.frames)
    return Say(file, figures + ": match", kExitOk);
  return Say(file,
             figures + ": mismatch (the file claims score " + std::to_string(claim.score) + " in " +
                 std::to_string(claim.frames) + " frames)",
             kVerifyMismatch);
}

}  // namespace fruitbox
