// A purchase on a real small file system with one free page: the records that do not fit are
// named, the journal stays, and the next start (with room again) holds the whole purchase.
// Needs a mount namespace of its own (root, or a container that allows it); skipped elsewhere.
#include <sys/statvfs.h>

#include <cstdio>
#include <string>

#include "e2e_fixture.h"

namespace e2e {
namespace {

// Buys the widening upgrade (product 1, 450 coins) from the run's pause menu.
const char* const kBuy =
    "frames 30\nclick Canvas/HUD/PauseButton\nframes 2\nclick Canvas/PauseMenu/ShopButton\n"
    "frames 2\nclick Canvas/ShopLayout/Panel/Products/Content/Product1/BuyButton\nframes 2\n"
    "quit\n";

TEST_F(E2eTest, APurchaseOnAFullDiskIsNamedAndCompletedAtTheNextStart) {
  const fs::path small = dir / "small";
  fs::create_directories(small);
  WriteFile(dir / "buy.txt", kBuy);
  WriteFile(dir / "next.txt", "frames 2\ndump " + Path("next.json") + "\nquit\n");
  auto run = [&](const char* script, const char* log) {
    return RunFruitbox({"--headless", "--scene", "GameScene", "--data-dir", small.string(), "--log",
                        Path(log), "--script", Path(script)});
  };
  const int status = InOwnTmpfs(small, "size=64k", [&] {
    WriteFile(small / "settings.json", R"({"Money":1000})");
    struct statvfs room;
    if (::statvfs(small.c_str(), &room) != 0) return 2;
    // All but one page taken.
    long long free_bytes = static_cast<long long>(room.f_bavail) * room.f_bsize;
    WriteFile(small / "filler", std::string(static_cast<size_t>(free_bytes - 4096), 'x'));
    int bought = run("buy.txt", "buy_log.txt");
    fs::remove(small / "filler");
    int next = run("next.txt", "next_log.txt");
    return bought != 0 ? 3 : next != 0 ? 4 : 0;
  });
  ASSERT_GE(status, 0) << "the child did not run to its end";
  if (status == kCannotMount) GTEST_SKIP() << "cannot mount a small file system here";
  ASSERT_EQ(status, 0) << "3: the buying run failed, 4: the next start failed";

  std::string buyLog = ReadFile(dir / "buy_log.txt");
  EXPECT_NE(buyLog.find("Purchased product 1."), std::string::npos) << buyLog;
  EXPECT_NE(buyLog.find("E Purchase of product 1 not saved: "), std::string::npos) << buyLog;
  Json next = Dump("next.json");
  EXPECT_EQ(next["settings"]["Money"], 550);
  for (const Json& product : next.at("products")) {
    if (product.at("Id") == 1) {
      EXPECT_EQ(product["Level"], 1);
    }
  }
}

}  // namespace
}  // namespace e2e
