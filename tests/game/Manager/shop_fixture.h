#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/runtime/engine.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/Manager/ProductController.h"
#include "game/Scripts/Manager/ToastManager.h"
#include "game/Scripts/Model/ProductEntity.h"
#include "game/Scripts/Model/PurchaseJournal.h"
#include "game/Scripts/UI/ShopItemUI.h"
#include "game/data/GameData.h"
#include "game/scenes/shop_panel.h"
#include "game/scenes/toast_layer.h"
#include "game/scenes/ui_kit.h"
#include "support/temp_folder.h"

namespace shop_test {

constexpr float kFrame = 1.0f / 60;
using Type = ProductEntity::ProductType;

inline std::shared_ptr<ProductEntity> Product(int id, Type type, int price, int increment,
                                              int maxLevel) {
  auto product = std::make_shared<ProductEntity>();
  product->Id = id;
  product->Type = type;
  product->Name = "P" + std::to_string(id);
  product->Description = "{BasePriceIncrement}";
  product->Icon = "product_widen";
  product->Price = price;
  product->BasePriceIncrement = increment;
  product->MaxLevel = maxLevel;
  product->ItemBaseValue = type == Type::Normal ? 0.05f : 1;
  return product;
}

// Each test: its own data folder, the log captured, a headless engine and a catalogue of one
// product of each kind (1 Normal raising item 101, 2 Arrow, 3 ArrowCount, 4 InvincibleFruit,
// 5 InvincibleFruitCount). Open() builds the real shop panel and toast layer in a scene with
// a hub and shows the panel.
class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::SetDataFolder(data.Path()));
    ASSERT_TRUE(app.Start());
    MakeCatalogue();
  }

  // Fresh records against the current data folder.
  void MakeCatalogue() {
    game = GameData();
    auto item = std::make_shared<ItemEntity>();
    item->Id = 101;
    item->Level = 1;
    item->MaxLevel = 5;
    item->BaseValue = 0.05f;
    item->Activate();
    game.items = {item};
    game.products = {Product(1, Type::Normal, 100, 50, 2), Product(2, Type::Arrow, 30, 0, 0),
                     Product(3, Type::ArrowCount, 40, 10, 1),
                     Product(4, Type::InvincibleFruit, 20, 0, 0),
                     Product(5, Type::InvincibleFruitCount, 50, 0, 3)};
    game.products[0]->itemEntity = item;
    for (const auto& product : game.products)
      product->Activate();
    game.settings->Activate();
  }

  // What the next start of the game does with the folder: reads the records afresh, then
  // completes a journal left in it, checked against this catalogue.
  void NextStart() {
    MakeCatalogue();
    CompleteLeftoverPurchase(game);
  }

  // A start in a data folder of its own: fresh records, with coins and arrows saved.
  void StartIn(const TempFolder& folder, int coins, int arrows = 0) {
    ASSERT_TRUE(engine::SetDataFolder(folder.Path()));
    MakeCatalogue();
    game.settings->Arrow = arrows;
    game.settings->Money = coins;
    game.settings->SaveSettings();
  }

  // Buys product in a child process that ends right after the purchase's write number kill
  // (the journal, each record, the journal's removal; 0: none). Returns how the child ended:
  // 0 when it was ended there, kRanThrough when the purchase made fewer writes.
  static constexpr int kRanThrough = 3;
  int BuyEndedAfterWrite(int product, int kill) {
    pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
      int writes = 0;
      PurchaseJournal::afterWrite = [&] {
        if (++writes == kill) ::_exit(0);
      };
      shop->PurchaseProduct(product);
      ::_exit(kRanThrough);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  void Open(bool withHub = true) {
    app.GetWorld().RegisterScene("Shop", [this, withHub](engine::Scene& scene) {
      if (withHub) hub = &scene.CreateObject("GameEventMain").AddComponent<GameEventMain>();
      engine::SceneObject& canvas = game::ui::MakeScreenCanvas(scene, "Canvas");
      engine::SceneObject& ad = scene.CreateObject("AdLayout", &canvas);
      ad.SetActive(false);
      shop = &game::MakeShopPanel(scene, "ShopLayout", canvas, game);
      shop->adLayout = ad;
      toasts = &game::MakeToastLayer(scene);
    });
    app.GetWorld().LoadScene("Shop");
    Frames(1);
    shop->Owner().SetActive(true);
    Frames(1);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      app.RunFrame(kFrame, false);
  }

  // The rows under the panel's content now (those marked for removal too), in order.
  std::vector<ShopItemUI*> Rows() const {
    std::vector<ShopItemUI*> rows;
    for (const auto& child : shop->content->Children())
      rows.push_back(child->GetComponent<ShopItemUI>());
    return rows;
  }
  ShopItemUI& Row(int id) const {
    for (ShopItemUI* row : Rows()) {
      if (!row->Owner().IsDestroyPending() && row->Product()->Id == id) return *row;
    }
    throw std::runtime_error("no row for product " + std::to_string(id));
  }
  std::string Figure(const char* name) const {
    return shop->Owner()
        .FindChild(std::string("Panel/") + name)
        ->GetComponent<engine::Text>()
        ->GetText();
  }
  engine::Json Saved(const std::string& name) const {
    auto text = engine::ReadWholeFile(engine::PathJoin(engine::DataFolder(), name));
    return text ? engine::Json::parse(*text) : engine::Json();
  }

  engine::MemorySink sink;
  TempFolder data;
  GameData game;
  engine::Engine app{engine::EngineSettings{.headless = true,
                                            .width = 540,
                                            .height = 960,
                                            .spriteFolder = FRUITBOX_ASSET_DIR "/sprites"}};
  GameEventMain* hub = nullptr;
  ProductController* shop = nullptr;
  ToastManager* toasts = nullptr;
};

}  // namespace shop_test
