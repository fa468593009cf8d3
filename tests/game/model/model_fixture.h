#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "game/Scripts/Events/GameEventMain.h"

namespace model_test {

// A fresh folder, removed with everything in it when the test ends.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fruitbox-model-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  // The file's text, or "<missing>".
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Names in the folder, sorted, so a test sees exactly what a call left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

// Each test gets its own empty data folder and captures the log.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(data.Path().empty());
    ASSERT_TRUE(engine::SetDataFolder(data.Path()));
  }

  engine::MemorySink sink;
  TempFolder data;
};

// A world whose loaded scene holds one event hub, which is then GameEventMain::current.
class HubWorld {
 public:
  HubWorld() {
    world.RegisterScene("Hub", [this](engine::Scene& scene) {
      hub = &scene.CreateObject("EventSystem").AddComponent<GameEventMain>();
    });
    world.RegisterScene("Empty", [](engine::Scene&) {});
    Load("Hub");
  }

  void Load(const std::string& name) {
    world.LoadScene(name);
    world.ApplyPendingLoad();
  }

  engine::World world;
  GameEventMain* hub = nullptr;
};

}  // namespace model_test
