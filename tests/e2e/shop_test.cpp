#include <gtest/gtest.h>

#include <string>

#include "e2e_fixture.h"

namespace e2e {
namespace {

constexpr const char* kRows = "Canvas/ShopLayout/Panel/Products/Content";

// Pauses the run, opens its shop and buys the widening upgrade (product 1, 450 coins).
std::string BuyScript(const std::string& dump) {
  return std::string("frames 30\n") +
         "click Canvas/HUD/PauseButton\nframes 2\n"
         "click Canvas/PauseMenu/ShopButton\nframes 2\n"
         "click " +
         kRows +
         "/Product1/BuyButton\nframes 2\n"
         "dump " +
         dump + "\nquit\n";
}

const Json& ProductOf(const Json& dump, int id) {
  for (const Json& product : dump.at("products")) {
    if (product.at("Id") == id) return product;
  }
  static const Json none = Json::object();
  return none;
}

TEST_F(E2eTest, AShopPurchaseThroughTheRunsPauseMenuLastsIntoTheNextRun) {
  // A fresh player has 100 coins: refused, with a toast, and nothing bought.
  Outcome refused = Play(BuyScript(Path("refused.json")), {"--scene", "GameScene"});
  ASSERT_EQ(refused.status, 0) << refused.stderrText;
  Json dump = Dump("refused.json");
  EXPECT_EQ(Object(dump, "ToastCanvas/Frame/Toasts/Toast/Message")["components"]["Text"]["text"],
            "Not enough money to purchase the product.");
  EXPECT_EQ(ProductOf(dump, 1)["Level"], 0);
  EXPECT_EQ(dump["settings"]["Money"], 100);
  EXPECT_FALSE(fs::exists(data / "1_product.json"));

  // With coins in the player's file it is bought.
  Json settings = Json::parse(ReadFile(data / "settings.json"));
  settings["Money"] = 1000;
  WriteFile(data / "settings.json", settings.dump());
  Outcome bought = Play(BuyScript(Path("bought.json")), {"--scene", "GameScene"});
  ASSERT_EQ(bought.status, 0) << bought.stderrText;
  EXPECT_EQ(Dump("bought.json")["settings"]["Money"], 550);
  EXPECT_EQ(
      Object(Dump("bought.json"), "Canvas/PauseMenu/PauseMoneyText")["components"]["Text"]["text"],
      "550");

  // The next run starts with the upgrade.
  Outcome next = Play("frames 2\ndump " + Path("next.json") + "\nquit\n", {"--scene", "GameScene"});
  ASSERT_EQ(next.status, 0) << next.stderrText;
  Json after = Dump("next.json");
  EXPECT_EQ(ProductOf(after, 1)["Level"], 1);
  EXPECT_EQ(ProductOf(after, 1)["CurrentPrice"], 550);
  // The wide box's base value has gained the product's step over what the assets ship.
  Json shipped = Json::parse(ReadFile(std::string(FRUITBOX_ASSET_DIR) + "/data/items.json"));
  Json products = Json::parse(ReadFile(std::string(FRUITBOX_ASSET_DIR) + "/data/products.json"));
  double authored = 0;
  for (const Json& item : shipped.at("items")) {
    if (item.at("Id") == 101) authored = item.at("BaseValue").get<double>();
  }
  double step = 0;
  for (const Json& product : products.at("products")) {
    if (product.at("Id") == 1) step = product.at("ItemBaseValue").get<double>();
  }
  ASSERT_GT(step, 0);
  for (const Json& item : after.at("items")) {
    if (item.at("Id") == 101) {
      EXPECT_NEAR(item.at("BaseValue").get<double>(), authored + step, 1e-6);
    }
  }
  EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
}  // namespace e2e
