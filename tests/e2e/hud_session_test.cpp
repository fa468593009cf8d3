// A scripted headless session of the real binary: the HUD, the menus and the sound switch
// follow a run, seen in the dumps and screenshots the script writes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_binary.h"

namespace hud_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One dump, with its objects by path.
struct Dump {
  Json json;

  const Json& Object(const std::string& path) const {
    for (const Json& o : json.at("objects")) {
      if (o.at("path") == path) return o;
    }
    ADD_FAILURE() << "no " << path << " in the dump of frame " << json.value("frame", -1);
    static const Json none = {{"active", false}, {"components", Json::object()}};
    return none;
  }
  std::string Text(const std::string& path) const {
    return Object(path)["components"].value("Text", Json::object()).value("text", "?");
  }
  const Json& Game() const { return Object("GameManager")["components"]["GameManager"]; }
  bool Active(const std::string& path) const { return Object(path)["active"].get<bool>(); }
  // "source clip kind" of the sounds since the previous dump, but for the pile's own noise.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const Json& e : json["audioEvents"]) {
      std::string clip = e["clip"];
      if (clip == "drop" || clip == "merge" || clip.rfind("collide", 0) == 0) continue;
      out.push_back(e["source"].get<std::string>() + " " + clip + " " +
                    e["kind"].get<std::string>());
    }
    return out;
  }
};

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fruitbox-hud-session-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!HasFailure()) fs::remove_all(dir, ignored);
  }

  // Runs the script: "@name" in it stands for a file of the session's folder.
  void Play(std::string script) {
    for (size_t at; (at = script.find('@')) != std::string::npos;) {
      size_t end = script.find_first_of(" \n", at);
      script.replace(at, end - at, (dir / script.substr(at + 1, end - at - 1)).string());
    }
    std::ofstream(dir / "script.txt") << script;
    ASSERT_EQ(
        RunFruitbox({"--headless", "--seed", "5", "--data-dir", (dir / "data").string(), "--log",
                     (dir / "log.txt").string(), "--script", (dir / "script.txt").string()}),
        0)
        << ReadFile(dir / "log.txt");
  }
  Dump Read(const std::string& name) {
    Json json = Json::parse(ReadFile(dir / name), nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << name;
    return {json.is_discarded() ? Json{{"objects", Json::array()}} : json};
  }
  bool IsPng(const std::string& name) { return ReadFile(dir / name).rfind("\x89PNG", 0) == 0; }

  fs::path dir;
};

// The HUD's labels against the run controller's figures.
void ExpectHudShowsTheRun(const Dump& dump) {
  const Json& game = dump.Game();
  EXPECT_EQ(dump.Text("Canvas/HUD/ScoreText"), std::to_string(game["Score"].get<int>()));
  EXPECT_EQ(dump.Text("Canvas/HUD/LevelText"), std::to_string(game["Level"].get<int>()));
  EXPECT_EQ(dump.Text("Canvas/HUD/ExpText"), std::to_string(game["Experience"].get<int>()) + "/" +
                                                 std::to_string(game["MaxExperience"].get<int>()));
}

// Every button and switch of a scene makes the hover and click sounds.
void ExpectEveryControlSounds(const Dump& dump) {
  int controls = 0;
  for (const Json& o : dump.json["objects"]) {
    const Json& c = o["components"];
    if (!c.contains("Button") && !c.contains("Toggle")) continue;
    ++controls;
    ASSERT_TRUE(c.contains("ButtonSound")) << o["path"];
    EXPECT_EQ(c["ButtonSound"]["hoverSound"], "hover") << o["path"];
    EXPECT_EQ(c["ButtonSound"]["clickSound"], "click") << o["path"];
  }
  EXPECT_GT(controls, 0);
}

TEST_F(SessionTest, TheHudMenusAndSwitchFollowARun) {
  std::string drops;
  for (const char* steer : {"Left 0.4", "Right 0.8", "Left 0.4", "Right 0.3", "Left 0.6"})
    drops += std::string("hold ") + steer + "\npress Space\nwait 0.8\npress Space\nwait 0.8\n";
  Play(
      "frames 1\n"
      "dump @start.json\n"
      "click KnowButton\n"  // the first start's guide
      "frames 2\n"
      "click Canvas/Frame/StartButton\n"
      "frames 2\n"
      "dump @menu.json\n"  // the menu's own button sounds end here
      "wait 1\n"
      "dump @fresh.json\n" +
      drops +
      "wait 1.5\n"
      "dump @play.json\n"
      "screenshot @play.png\n"
      "press Escape\n"
      "wait 0.2\n"
      "dump @pause.json\n"
      "screenshot @pause.png\n"
      "press Escape\n"
      "wait 0.2\n"
      "click Canvas/HUD/SoundToggle\n"
      "wait 0.2\n"
      "dump @muted.json\n"
      "press Space\n"
      "wait 0.2\n"
      "click Canvas/HUD/SoundToggle\n"
      "wait 0.2\n"
      "click Canvas/HUD/PlayerItemsButton\n"
      "wait 0.2\n"
      "dump @items.json\n"
      "screenshot @items.png\n"
      "click Canvas/HUD/PlayerItemsMenu\n"
      "wait 0.2\n"
      "dump @closed.json\n");

  ExpectEveryControlSounds(Read("start.json"));

  // A fresh run: the announced figures, the music, every control with its sounds.
  Dump fresh = Read("fresh.json");
  EXPECT_EQ(fresh.json["scene"], "GameScene");
  EXPECT_EQ(fresh.Text("Canvas/HUD/ScoreText"), "0");
  EXPECT_EQ(fresh.Text("Canvas/HUD/LevelText"), "1");
  EXPECT_EQ(fresh.Text("Canvas/HUD/ExpText"), "0/100");
  EXPECT_EQ(fresh.Sounds(), std::vector<std::string>{"bgmSource music play"});
  ExpectEveryControlSounds(fresh);

  Dump play = Read("play.json");
  EXPECT_GT(play.Game()["Score"].get<int>(), 0);
  ExpectHudShowsTheRun(play);

  Dump pause = Read("pause.json");
  EXPECT_EQ(pause.json["timeScale"], 0);
  EXPECT_TRUE(pause.Active("Canvas/PauseMenu"));
  EXPECT_EQ(pause.Text("Canvas/PauseMenu/PauseScoreText"), play.Text("Canvas/HUD/ScoreText"));
  EXPECT_EQ(pause.Text("Canvas/PauseMenu/PauseLevelText"), play.Text("Canvas/HUD/LevelText"));

  // The switch: muted and saved, the face shows it, and the drop made no sound.
  Dump muted = Read("muted.json");
  EXPECT_TRUE(muted.json["settings"]["isMuted"].get<bool>());
  EXPECT_FALSE(muted.Object("Canvas/HUD/SoundToggle")["components"]["Toggle"]["isOn"].get<bool>());
  EXPECT_EQ(muted.Object("Canvas/HUD/SoundToggle/Icon")["components"]["Image"]["sprite"],
            "icon_sound_off");
  Dump items = Read("items.json");
  EXPECT_FALSE(items.json["settings"]["isMuted"].get<bool>());
  for (const Json& e : items.json["audioEvents"]) {
    EXPECT_NE(e["clip"], "drop") << "a drop made a sound while muted";
  }
  EXPECT_EQ(items.Object("Canvas/HUD/SoundToggle/Icon")["components"]["Image"]["sprite"],
            "icon_sound_on");

  // The owned-items menu opens from its button and closes with a tap on it.
  EXPECT_TRUE(items.Active("Canvas/HUD/PlayerItemsMenu"));
  EXPECT_FALSE(Read("closed.json").Active("Canvas/HUD/PlayerItemsMenu"));

  for (const char* shot : {"play.png", "pause.png", "items.png"})
    EXPECT_TRUE(IsPng(shot)) << shot;
  // Appended, not "\n" + ...: GCC 12 at -O3 misreads that copy as overlapping (-Wrestrict).
  EXPECT_EQ(std::string("\n").append(ReadFile(dir / "log.txt")).find("\nE "), std::string::npos);
}

}  // namespace
}  // namespace hud_test
