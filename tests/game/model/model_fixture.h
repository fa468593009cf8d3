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
#include "support/temp_folder.h"

namespace model_test {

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
