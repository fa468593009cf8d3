/*
 * Checks that assets read the same from a packed file as from the folders it was made of, and that
 * bad sources are refused with a reason. The fixture lays out a small tree, WriteAssetPack turns
 * it into a pack, and OpenAssetRoot must accept that pack before ReadAsset and ListAssets can look
 * under its path. Open packs outlast a single call, so they are closed after each test.
 */
#include "engine/io/assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace engine {
namespace {

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.Ok());
    std::filesystem::create_directories(folder.Path("tree/fonts"));
    std::filesystem::create_directories(folder.Path("sounds"));
    folder.Write("tree/fonts/b.ttf", "font");
    folder.Write("tree/fonts/a.txt", "licence");
    folder.Write("tree/items.json", "{\"a\":1}");
    folder.Write("tree/empty", "");
    // The length is passed because the bytes contain a zero: four letters and two control bytes
    // make 6, where a plain C string would end after RIFF.
    folder.Write("sounds/drop.wav", std::string("RIFF\0\1", 6));
  }
  // Runs before the folder member is destroyed, so no pack stays open into the next test.
  void TearDown() override { CloseAssetPacks(); }
  TempFolder folder;
};

TEST_F(AssetsTest, APackServesItsEntriesUnderItsOwnPathAsTheFoldersDo) {
  const std::string pack = folder.Path("game.pack");
  std::string why;
  // Each pair is a source folder and its prefix inside the pack. The empty prefix puts items.json
  // at the top, while "sounds" turns drop.wav into sounds/drop.wav.
  ASSERT_TRUE(
      WriteAssetPack({{folder.Path("tree"), ""}, {folder.Path("sounds"), "sounds"}}, pack, &why))
      << why;
  ASSERT_TRUE(OpenAssetRoot(pack, &why)) << why;
  ASSERT_TRUE(OpenAssetRoot(folder.Path("tree"), &why)) << why;  // a folder is used as it is

  struct Case {
    std::string inPack;
    std::string onDisk;
  };
  const Case cases[] = {
      {pack + "/items.json", folder.Path("tree/items.json")},
      {pack + "/fonts/b.ttf", folder.Path("tree/fonts/b.ttf")},
      {pack + "/empty", folder.Path("tree/empty")},
      {pack + "/sounds/drop.wav", folder.Path("sounds/drop.wav")},
  };
  for (const Case& c : cases) {
    auto packed = ReadAsset(c.inPack, &why);
    ASSERT_TRUE(packed) << c.inPack << ": " << why;
    auto plain = ReadAsset(c.onDisk, &why);
    ASSERT_TRUE(plain) << c.onDisk << ": " << why;
    EXPECT_EQ(*packed, *plain) << c.inPack;
  }
  // Names come back sorted, although b.ttf was written before a.txt.
  EXPECT_EQ(ListAssets(pack + "/fonts"), (std::vector<std::string>{"a.txt", "b.ttf"}));
  EXPECT_EQ(ListAssets(folder.Path("tree/fonts")), (std::vector<std::string>{"a.txt", "b.ttf"}));
  // Only files directly at the top are listed: the entries below fonts and sounds add neither
  // their own names nor those of their folders.
  EXPECT_EQ(ListAssets(pack), (std::vector<std::string>{"empty", "items.json"}));

  // Nothing under the pack comes from anywhere else.
  EXPECT_FALSE(ReadAsset(pack + "/missing.json", &why));
  EXPECT_THAT(why, testing::HasSubstr("not in the asset pack"));
  // The file holds 7 bytes, so a limit of 3 refuses it even though the entry exists.
  EXPECT_FALSE(ReadAsset(pack + "/items.json", &why, 3));
  EXPECT_THAT(why, testing::HasSubstr("larger than 3 bytes"));
}

TEST_F(AssetsTest, ARelativePathMayStartWithDotSlash) {
  std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path("tree"));
  auto text = ReadAsset("./items.json");
  // The working directory belongs to the whole process, so it is restored before the assertion,
  // which may leave the test early.
  std::filesystem::current_path(was);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "{\"a\":1}");
}

TEST_F(AssetsTest, WhatIsNeitherAFileNorAPackIsRefusedWithItsReason) {
  // Opening a fifo for reading normally waits for a writer, and none ever comes here.
  ASSERT_EQ(::mkfifo(folder.Path("fifo").c_str(), 0600), 0);
  std::string why;
  EXPECT_FALSE(ReadAsset(folder.Path("fifo"), &why));  // never a blocking read
  EXPECT_EQ(why, "not a regular file");
  EXPECT_FALSE(ReadAsset(folder.Path("tree"), &why));
  EXPECT_FALSE(ReadAsset(folder.Path("missing"), &why));
  EXPECT_FALSE(why.empty());

  struct Case {
    const char* bytes;
    const char* why;
  };
  // Each row breaks one thing in the header: the first line, the blank line ending the list, the
  // number, the name, or the size. In the last row the entry claims 9 bytes but only the 4 of
  // "body" follow.
  const Case packs[] = {
      {"not a pack\n", "not a folder nor an asset pack"},
      {"FRUITBOX-PACK 1\n4 a", "cut short"},
      {"FRUITBOX-PACK 1\nfour a\n\nbody", "a bad line"},
      {"FRUITBOX-PACK 1\n4\n\nbody", "a bad line"},
      {"FRUITBOX-PACK 1\n9 a\n\nbody", "the entry a is cut short"},
  };
  for (const Case& c : packs) {
    folder.Write("bad.pack", c.bytes);
    EXPECT_FALSE(OpenAssetRoot(folder.Path("bad.pack"), &why)) << c.bytes;
    EXPECT_THAT(why, testing::HasSubstr(c.why)) << c.bytes;
    // A refused pack must not serve entries either, not even those listed before the fault.
    EXPECT_FALSE(ReadAsset(folder.Path("bad.pack") + "/a")) << c.bytes;
  }
  EXPECT_FALSE(OpenAssetRoot(folder.Path("missing.pack"), &why));
}

}  // namespace
}  // namespace engine
