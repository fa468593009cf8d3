/*
 * Writes small SVG files into a temporary folder, asks a SpriteLibrary for them by file name
 * without the extension, and checks the size, pivot and identity of what comes back. Failures are
 * null pointers plus error lines, which a MemorySink counts from the moment it is created. The
 * last test points a library at the game's own sprite folder instead and draws every loaded sprite
 * into one off-screen frame.
 */
#include <filesystem>

#include "engine/core/log.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

class SpriteLibraryTest : public ::testing::Test {
 protected:
  // Must stay above sprites: members are initialised in declaration order, and the library's
  // initialiser calls folder.Path().
  TempFolder folder;
  SpriteLibrary sprites{folder.Path()};
};

TEST_F(SpriteLibraryTest, SizeAndAspectComeFromTheViewBox) {
  struct Case {
    const char* name;
    std::string svg;
    Vec2 size;
  };
  // A hundred view box units make one world unit, so 600 x 60 gives 6 x 0.6. In the boxed case the
  // XML comment holds a "<svg" that must not be taken for the root element, and 300 x 400 has to
  // beat the 10px attributes.
  const Case cases[] = {
      {"square", FilledSvg("#fff", 100, 100), {1, 1}},
      {"wide", HalvesSvg(600, 60), {6, 0.6f}},
      // The view box wins over width and height.
      {"boxed",
       "<?xml version=\"1.0\"?>\n<!-- <svg in a comment> -->\n<svg width=\"10px\" "
       "height=\"10px\" viewBox=\"0,0,300,400\" xmlns=\"http://www.w3.org/2000/svg\"/>",
       {3, 4}},
      // Without one, width and height give it.
      {"sized",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"200\"></svg>",
       {0.5f, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write(std::string(c.name) + ".svg", c.svg);
    const Sprite* sprite = sprites.Get(c.name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, c.name);
    EXPECT_EQ(sprite->path, folder.Path(std::string(c.name) + ".svg"));
    EXPECT_NEAR(sprite->size.x, c.size.x, 1e-5);
    EXPECT_NEAR(sprite->size.y, c.size.y, 1e-5);
    EXPECT_NEAR(sprite->aspect, c.size.x / c.size.y, 1e-5);
    EXPECT_EQ(sprite->pivot, (Vec2{0.5f, 0.5f}));
  }
}

TEST_F(SpriteLibraryTest, AMissingOrUnusableSpriteIsNullAndOneErrorLinePerRequest) {
  folder.Write("notes.svg", "just some text");
  folder.Write("sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>");
  for (const char* name : {"nowhere", "notes", "sizeless", ""}) {
    SCOPED_TRACE(name);
    // A new sink for each name, so the counts start at zero. The second Get must log again: a
    // failed name is reported on each request, not just the first.
    MemorySink log;
    EXPECT_EQ(sprites.Get(name), nullptr);
    ASSERT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.HasSubstring(std::string("\"") + name + "\""));
    EXPECT_EQ(sprites.Get(name), nullptr);
    EXPECT_EQ(log.CountErrors(), 2);
  }
}

TEST_F(SpriteLibraryTest, SizeAndPivotSetBySceneCodeStayWithTheSprite) {
  folder.Write("dropper.svg", FilledSvg("#fff", 200, 140));
  // The file alone would give 2 x 1.4. The setters return this same pointer, so the changes show
  // through it without another Get.
  const Sprite* first = sprites.Get("dropper");
  EXPECT_EQ(sprites.SetSize("dropper", {1.5f, 1}), first);
  EXPECT_EQ(sprites.SetPivot("dropper", {0.5f, 0}), first);
  EXPECT_EQ(sprites.Get("dropper"), first);
  EXPECT_EQ(first->size, (Vec2{1.5f, 1}));
  EXPECT_EQ(first->pivot, (Vec2{0.5f, 0}));
  MemorySink log;
  EXPECT_EQ(sprites.SetSize("ghost", {1, 1}), nullptr);
  EXPECT_EQ(log.CountErrors(), 1);
}

TEST_F(SpriteLibraryTest, AnAtlasKeepsItsOrderAndAnEmptySlotForAMissingSprite) {
  folder.Write("fruit_01.svg", CircleSvg("#00f"));
  folder.Write("fruit_03.svg", CircleSvg("#0f0"));
  // Created before MakeAtlas to catch the line for fruit_02. Reading the empty slot 1 adds none,
  // while the out-of-range indices 3 and -1 add one each, which makes three.
  MemorySink log;
  const SpriteAtlas atlas = sprites.MakeAtlas("fruits", {"fruit_01", "fruit_02", "fruit_03"});
  EXPECT_EQ(atlas.name, "fruits");
  ASSERT_EQ(atlas.Count(), 3);
  EXPECT_EQ(atlas.At(0), sprites.Get("fruit_01"));
  EXPECT_EQ(atlas.At(1), nullptr);
  EXPECT_EQ(atlas.At(2), sprites.Get("fruit_03"));
  EXPECT_EQ(atlas.Find("fruit_03"), atlas.At(2));
  EXPECT_EQ(log.CountErrors(), 1);  // fruit_02
  EXPECT_EQ(atlas.At(3), nullptr);
  EXPECT_EQ(atlas.At(-1), nullptr);
  EXPECT_EQ(log.CountErrors(), 3);
}

TEST_F(SpriteLibraryTest, LoadAllReadsTheFolderAndPointersSurviveAMove) {
  folder.Write("a.svg", CircleSvg("#f00"));
  folder.Write("b.svg", CircleSvg("#0f0"));
  folder.Write("readme.txt", "not a sprite");
  // Loaded ahead of LoadAll, which still counts it among its 2. The pointer has to stay valid
  // through both LoadAll and the move.
  const Sprite* a = sprites.Get("a");
  EXPECT_EQ(sprites.LoadAll(), 2);
  EXPECT_EQ(sprites.Names(), (std::vector<std::string>{"a", "b"}));
  SpriteLibrary moved = std::move(sprites);
  EXPECT_EQ(moved.Get("a"), a);
}

TEST(GameSprites, EveryFileOfTheGameReadsAndRasterisesWithoutAnError) {
  MemorySink log;
  SpriteLibrary sprites(FRUITBOX_ASSET_DIR "/sprites");
  size_t files = 0;
  std::error_code error;
  // With the error code, a folder that can't be opened gives an empty range instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(sprites.Folder(), error))
    files += entry.path().extension() == ".svg";
  EXPECT_EQ(static_cast<size_t>(sprites.LoadAll()), files);

  // All of them on one screen, 48 pixels a side, in the game's order of names.
  World world;
  world.RegisterScene("Sprites", [](Scene&) {});
  world.LoadScene("Sprites");
  world.ApplyPendingLoad();
  std::vector<DrawItem> items;
  for (const std::string& name : sprites.Names()) {
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    item.key.space = DrawSpace::Screen;
    item.sprite = sprites.Get(name);
    item.size = {48, 48};
    item.preserveAspect = true;
    const int index = static_cast<int>(items.size());
    // Ten to a row, 52 pixels apart, which leaves 4 between pictures. Index 12 is column 2, row 1,
    // centred at (132, 80).
    item.center = {28.0f + 52 * (index % 10), 28.0f + 52 * (index / 10)};
    items.push_back(item);
  }
  world.ActiveScene()->CreateObject("All").AddComponent<ItemSource>(items);
  auto frame = FrameRenderer::CreateOffscreen(530, 52 * (static_cast<int>(items.size()) / 10 + 1));
  frame->Draw(*world.ActiveScene());
  // One raster per file, as each sprite is drawn once at one size; a skipped sprite would lower
  // the count.
  EXPECT_EQ(frame->Stats().spriteRasters, static_cast<long>(files));
  EXPECT_EQ(log.CountErrors(), 0);
}

}  // namespace
}  // namespace engine::test
