#include "game/scenes/sound_clips.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"

namespace game {
namespace {

// The page reads the music in slices before the first scene: the scene then finds the clip
// it would have read itself, and reads nothing again.
TEST(SoundClips, PreloadInSlicesKeepsWhatGetWouldRead) {
  SoundClips sliced;
  int calls = 1;
  while (!sliced.Preload("music", 4096))
    ++calls;
  EXPECT_GT(calls, 1);
  const engine::ClipRef kept = sliced.Get("music");
  EXPECT_TRUE(sliced.Preload("music", 4096));
  EXPECT_EQ(sliced.Get("music"), kept);
  const engine::ClipRef read = SoundClips().Get("music");
  ASSERT_TRUE(kept && read);
  EXPECT_EQ(kept->name, read->name);
  EXPECT_TRUE(kept->samples == read->samples);
}

// A page that moves on to another sound while one is half read keeps each under its own name.
TEST(SoundClips, PreloadOfAnotherSoundPartwayStartsItOver) {
  SoundClips clips;
  ASSERT_FALSE(clips.Preload("music", 4096));
  while (!clips.Preload("drop", 4096)) {
  }
  while (!clips.Preload("music", 4096)) {
  }
  for (const char* name : {"drop", "music"}) {
    SCOPED_TRACE(name);
    const engine::ClipRef kept = clips.Get(name);
    const engine::ClipRef read = SoundClips().Get(name);
    ASSERT_TRUE(kept && read);
    EXPECT_EQ(kept->name, read->name);
    EXPECT_TRUE(kept->samples == read->samples);
  }
}

TEST(SoundClips, PreloadOfAMissingSoundIsOneErrorLine) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "fruitbox_no_sounds_here";
  engine::MemorySink log;
  SoundClips clips(folder.string());
  while (!clips.Preload("drop", 64)) {
  }
  EXPECT_EQ(clips.Get("drop"), nullptr);
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.HasSubstring("drop.ogg"));
}

}  // namespace
}  // namespace game
