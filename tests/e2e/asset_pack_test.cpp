// The game read from one packed archive, as a phone reads its APK's assets: every sprite, SVG,
// data file, font and sound through the same reader, and the same pictures as from folders.
#include <gmock/gmock.h>

#include "e2e_fixture.h"
#include "engine/io/assets.h"

namespace e2e {
namespace {

class AssetPackTest : public E2eTest {
 protected:
  // The start menu with its guide, then a run with two drops (sounds), in name's files.
  Outcome PlayAs(const std::string& name, const std::vector<std::string>& more) {
    std::string script =
        "frames 3\n"
        "screenshot @start.png\n"
        "click KnowButton\n"
        "frames 2\n"
        "click StartButton\n"
        "wait 1\n"
        "press Space\n"
        "wait 0.6\n"
        "press Space\n"
        "wait 1.5\n"
        "screenshot @run.png\n"
        "dump @run.json\n";
    for (size_t at; (at = script.find('@')) != std::string::npos;)
      script.replace(at, 1, name + "-");
    WriteFile(dir / (name + ".txt"), script);
    std::vector<std::string> args = {"--headless",
                                     "--seed",
                                     "47",
                                     "--size",
                                     "360x640",
                                     "--log",
                                     Path(name + "-log.txt"),
                                     "--data-dir",
                                     Path(name + "-data"),
                                     "--script",
                                     Path(name + ".txt")};
    args.insert(args.end(), more.begin(), more.end());
    return RunBinary(args);
  }
};

TEST_F(AssetPackTest, APackPlaysTheSameGameAsTheFolders) {
  const std::string pack = Path("assets.pack");
  std::string why;
  ASSERT_TRUE(engine::WriteAssetPack({{FRUITBOX_ASSET_DIR, ""}, {FRUITBOX_SOUND_DIR, "sounds"}},
                                     pack, &why))
      << why;

  Outcome folders = PlayAs("folders", {});
  ASSERT_EQ(folders.status, 0) << folders.stderrText;
  // Under the pack's own path nothing can be read from a folder: every asset comes from it.
  Outcome packed = PlayAs("packed", {"--assets", pack});
  ASSERT_EQ(packed.status, 0) << packed.stderrText;

  EXPECT_EQ(ErrorLines("folders-log.txt"), std::vector<std::string>{});
  EXPECT_EQ(ErrorLines("packed-log.txt"), std::vector<std::string>{});
  for (const char* shot : {"start.png", "run.png"}) {
    EXPECT_EQ(ReadFile(dir / ("folders-" + std::string(shot))),
              ReadFile(dir / ("packed-" + std::string(shot))))
        << shot;
  }
  Json run = Dump("packed-run.json");
  EXPECT_EQ(run["audioEvents"], Dump("folders-run.json")["audioEvents"]);
  EXPECT_THAT(run["audioEvents"].dump(), testing::HasSubstr("\"drop\""));
}

TEST_F(AssetPackTest, AnUnreadableAssetRootIsABadArgument) {
  WriteFile(dir / "not-a-pack", "hello\n");
  WriteFile(dir / "cut-short.pack", "FRUITBOX-PACK 1\n100 data/items.json\n\n{}");
  for (const char* root : {"not-a-pack", "cut-short.pack", "missing"}) {
    Outcome outcome = RunBinary(
        {"--headless", "--frames", "1", "--data-dir", Path("data"), "--assets", Path(root)});
    EXPECT_EQ(outcome.status, 2) << root;
    EXPECT_THAT(outcome.stderrText, testing::HasSubstr("cannot read assets")) << root;
    EXPECT_FALSE(fs::exists(data)) << root;
  }
}

}  // namespace
}  // namespace e2e
