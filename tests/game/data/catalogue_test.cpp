#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "game/data/GameData.h"
#include "game/scenes/layout.h"
#include "support/temp_folder.h"

namespace {

using Type = ProductEntity::ProductType;

// What the shipped items and products can reach with every item and every product at its
// maximum level.
class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::SetDataFolder(data.Path()));
    shipped = LoadGameData(FRUITBOX_ASSET_DIR "/data");
  }

  // An item's EffectValue at its MaxLevel once every product raising it is bought out.
  float MaxEffect(const ItemEntity& item) const {
    float base = item.BaseValue;
    for (const auto& product : shipped.products) {
      if (product->itemEntity.get() != &item) continue;
      for (int level = 0; level < product->MaxLevel; ++level)
        base += product->ItemBaseValue;  // as the purchases add it
    }
    return base * static_cast<float>(item.MaxLevel);
  }

  engine::MemorySink sink;
  TempFolder data;
  GameData shipped;
};

TEST_F(CatalogueTest, EveryProductLoadsWithItsIconAndItsItem) {
  EXPECT_EQ(sink.CountErrors(), 0);
  ASSERT_EQ(shipped.products.size(), 12u);
  for (const auto& product : shipped.products) {
    SCOPED_TRACE(product->Name);
    EXPECT_TRUE(std::filesystem::exists(FRUITBOX_ASSET_DIR "/sprites/" + product->Icon + ".svg"));
    EXPECT_EQ(product->Type == Type::Normal, product->itemEntity != nullptr);
    EXPECT_EQ(product->Level, 0);
    EXPECT_GT(product->CurrentPrice(), 0);
  }
}

// A level-up card and an owned-items tile show the item's icon: a shrink item shows the fruit
// it shrinks, the same picture as the shop's product for it, and no two show the same.
TEST_F(CatalogueTest, EachShrinkItemShowsItsOwnFruitAsTheShopDoes) {
  std::set<std::string> icons;
  int shrinks = 0;
  for (const auto& product : shipped.products) {
    const ItemEntity* item = product->itemEntity.get();
    if (!item || item->Type != ItemType::FruitShrink) continue;
    SCOPED_TRACE(item->Name);
    ++shrinks;
    EXPECT_EQ(item->Icon, product->Icon);
    EXPECT_TRUE(icons.insert(item->Icon).second) << item->Icon << " is shown by two items";
  }
  EXPECT_EQ(shrinks, 3);
}

TEST_F(CatalogueTest, UpgradesStayWithinWhatThePlayfieldCanTake) {
  using namespace game::layout;
  // The top band's upper row (score and next-fruit plates) ends 1732 canvas units up the
  // 1920 reference; the box's rim may rise behind the lower row of small buttons, no higher.
  const float upperBandBottom = kCameraPosition.y + (1732.0f - 960) / kCanvasUnitsPerWorldUnit;
  int specialWeights = 0;
  for (const auto& item : shipped.items) {
    SCOPED_TRACE(item->Name);
    float effect = MaxEffect(*item);
    switch (item->Type) {
      case ItemType::FruitShrink:
        EXPECT_GE(1 - effect, 0.3f);
        break;
      case ItemType::InvincibleFruit:
      case ItemType::Arrow:
        specialWeights += static_cast<int>(effect * 1000);
        break;
      case ItemType::BasketWidthIncrease: {
        float scale = item->Value * (1 + effect);
        EXPECT_LE((kBoxInnerWidth + 2 * kWallThickness) * scale, kReferenceSize.x);
        break;
      }
      case ItemType::BasketHeightIncrease: {
        // Scaled about the box's origin and raised by half the change: the floor stays.
        float scale = item->Value * (1 + effect);
        float top = kBoxPosition.y + (scale - 1) / 2 + (kWallTop - kBoxPosition.y) * scale;
        EXPECT_LE(top, upperBandBottom);
        break;
      }
      default:
        break;
    }
  }
  EXPECT_LT(specialWeights, 300);
}

}  // namespace
