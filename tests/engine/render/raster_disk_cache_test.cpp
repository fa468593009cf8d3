// Sprite rasters kept on disk between runs: a hit gives the same pixels, and whatever is wrong
// with a file makes it a miss that is rasterised and stored again.

#include "engine/render/raster_disk_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/svg_raster.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Copies row by row, because the pitch may be larger than the width and the padding bytes would
// spoil a comparison. Expects 4 bytes a pixel.
std::vector<uint8_t> Pixels(const SDL_Surface& s) {
  std::vector<uint8_t> out;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s.pixels) + static_cast<size_t>(y) * s.pitch;
    out.insert(out.end(), row, row + static_cast<size_t>(s.w) * 4);
  }
  return out;
}

// The SVG must be readable, as the info is dereferenced unchecked. The caller frees the surface.
SDL_Surface* Rasterise(const std::string& svg, int w, int h) {
  return RasteriseSvg(svg, *ReadSvgInfo(svg), w, h);
}

// The order of the paths is unspecified, so callers rely on the count or look at the names.
std::vector<fs::path> Files(const std::string& folder) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(folder))
    out.push_back(entry.path());
  return out;
}

TEST(RasterDiskCacheTest, AStoredRasterComesBackPixelForPixelAndOnlyForItsKeyAndSize) {
  TempFolder folder;
  RasterDiskCache cache(folder.Path() + "/rasters");  // made when missing
  ASSERT_TRUE(cache.Enabled());
  const std::string svg = CircleSvg("#30c060");
  // Two different sides, so that swapped width and height cannot pass unnoticed.
  SDL_Surface* made = Rasterise(svg, 37, 21);
  ASSERT_NE(made, nullptr);
  const uint64_t key = RasterDiskCache::KeyOf(svg, 37, 21);
  cache.Store(key, *made);

  SDL_Surface* read = cache.Load(key, 37, 21);
  ASSERT_NE(read, nullptr);
  // Pixels compares raw bytes, which mean the same colours only if the formats agree too.
  EXPECT_EQ(read->format->format, made->format->format);
  EXPECT_EQ(Pixels(*read), Pixels(*made));
  SDL_FreeSurface(read);

  // The right key alone is not enough: Load also holds the stored size against the one asked for.
  EXPECT_EQ(cache.Load(key, 37, 22), nullptr);  // another size
  EXPECT_EQ(cache.Load(RasterDiskCache::KeyOf(svg, 37, 22), 37, 22), nullptr);
  EXPECT_NE(RasterDiskCache::KeyOf(svg, 37, 21), RasterDiskCache::KeyOf(svg + " ", 37, 21));
  EXPECT_NE(RasterDiskCache::KeyOf(svg, 37, 21), RasterDiskCache::KeyOf(svg, 21, 37));
  SDL_FreeSurface(made);

  RasterDiskCache none("");
  EXPECT_FALSE(none.Enabled());
  EXPECT_EQ(none.Load(key, 37, 21), nullptr);
}

TEST(RasterDiskCacheTest, ADamagedFileIsAMiss) {
  const std::string svg = FilledSvg("#ff8000");
  struct Case {
    const char* name;
    // Edits the whole content of the stored file in place.
    std::function<void(std::string&)> damage;
  };
  // The cuts and the added tail change the file's length. The flipped bits and the changed magic
  // leave it as it was, so a check of the length alone would let those through.
  const Case cases[] = {
      {"cut short", [](std::string& b) { b.resize(b.size() - 7); }},
      {"cut inside the header", [](std::string& b) { b.resize(12); }},
      {"empty", [](std::string& b) { b.clear(); }},
      {"a pixel changed", [](std::string& b) { b[b.size() - 3] ^= 0x40; }},
      {"another magic", [](std::string& b) { b[0] = 'X'; }},
      {"longer than it says", [](std::string& b) { b += "tail"; }},
      {"another width in the header", [](std::string& b) { b[8] ^= 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so the single file found below is the one just stored.
    TempFolder folder;
    RasterDiskCache cache(folder.Path());
    SDL_Surface* made = Rasterise(svg, 16, 9);
    const uint64_t key = RasterDiskCache::KeyOf(svg, 16, 9);
    cache.Store(key, *made);
    SDL_FreeSurface(made);
    const std::vector<fs::path> files = Files(folder.Path());
    ASSERT_EQ(files.size(), 1u);
    std::string bytes;
    {
      // Binary both here and when writing, so no byte is translated on the way. The block closes
      // the file before it is overwritten.
      std::ifstream in(files[0], std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    c.damage(bytes);
    // The temporary stream is destroyed at the end of this statement, which flushes the damaged
    // bytes before Load reads them.
    std::ofstream(files[0], std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(cache.Load(key, 16, 9), nullptr);
  }
}

TEST(RasterDiskCacheTest, TrimRemovesTheOldestFilesPastTheLimit) {
  TempFolder folder;
  const std::string svg = FilledSvg("#0000ff");
  SDL_Surface* made = Rasterise(svg, 32, 32);  // 4 kB of pixels a file
  // A file holds 32 * 32 * 4 = 4096 bytes of pixels: two come to 8192 and fit under 10000, three
  // come to 12288 and do not.
  RasterDiskCache cache(folder.Path(), 10000);
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 4; ++i) {
    cache.Store(static_cast<uint64_t>(i + 1), *made);
    std::error_code ignored;
    // The files are written within moments of each other, so their ages are set by hand: key 1
    // becomes 10 hours old, key 4 becomes 7. The digit before the extension tells which file
    // belongs to this round.
    for (const fs::path& file : Files(folder.Path())) {
      if (file.filename().string().find(std::to_string(i + 1) + ".raster") != std::string::npos)
        fs::last_write_time(file, now - std::chrono::hours(10 - i), ignored);
    }
  }
  // Trim must leave files of other kinds alone, even in its own folder.
  std::ofstream(folder.Path("other.txt")) << "not ours";
  cache.Trim();
  EXPECT_EQ(cache.Load(1, 32, 32), nullptr);  // the two oldest went
  EXPECT_EQ(cache.Load(2, 32, 32), nullptr);
  SDL_Surface* kept = cache.Load(4, 32, 32);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(Pixels(*kept), Pixels(*made));
  SDL_FreeSurface(kept);
  EXPECT_TRUE(fs::exists(folder.Path("other.txt")));
  SDL_FreeSurface(made);
}

class DiskCachedDrawTest : public RenderTest {};

TEST_F(DiskCachedDrawTest, ARendererDrawsTheSamePixelsFromTheDiskAndRemakesADamagedEntry) {
  TempFolder cacheFolder;
  AddCamera();
  SpriteRenderer& ball = AddSprite("Ball", WriteSprite("ball", CircleSvg("#30c060")));
  ball.Owner().SetLocalScale({4, 4, 1});
  // Drawn before a disk cache is set, so these pixels are the reference for the later frames.
  Draw();
  const std::vector<uint8_t> made = frame->ReadPixels();

  frame->SetDiskCache(cacheFolder.Path());
  // Without this the sprite would come from memory, and the disk would be neither written nor
  // read.
  frame->DropCaches();
  Draw();  // rasterised again, and stored
  // Writes happen after the frame, so they have to be finished before the folder is looked at.
  frame->FinishDiskWrites();
  EXPECT_EQ(frame->ReadPixels(), made);
  ASSERT_EQ(Files(cacheFolder.Path()).size(), 1u);

  frame->DropCaches();
  // Holds the disk hits so far; the counter runs on over frames, so the checks below compare
  // against it.
  const long rasters = frame->Stats().diskHits;
  Draw();  // read back
  EXPECT_EQ(frame->Stats().diskHits, rasters + 1);
  EXPECT_EQ(frame->ReadPixels(), made);

  const fs::path file = Files(cacheFolder.Path())[0];
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "garbage";
  frame->DropCaches();
  Draw();  // a miss: made again, to the same pixels, and stored whole
  frame->FinishDiskWrites();
  EXPECT_EQ(frame->Stats().diskHits, rasters + 1);
  EXPECT_EQ(frame->ReadPixels(), made);
  // The garbage was 7 bytes long, so this size shows that the entry was written anew.
  EXPECT_GT(fs::file_size(file), 1000u);
}

// A first launch is not slowed by its own cache: what a frame rasterises is written after it,
// on a thread of its own or, with one thread, after a later frame; and a folder that
// cannot take the files changes nothing the player sees.
TEST_F(DiskCachedDrawTest, RastersAreWrittenAfterTheFrameThatMadeThem) {
  AddCamera();
  SpriteRenderer& ball = AddSprite("Ball", WriteSprite("ball", CircleSvg("#30c060")));
  ball.Owner().SetLocalScale({4, 4, 1});
  Draw();
  const std::vector<uint8_t> made = frame->ReadPixels();
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    TempFolder cacheFolder;
    frame->SetRasterThreads(threads);
    frame->SetDiskCache(cacheFolder.Path());
    frame->DropCaches();
    Draw();
    // With one thread the moment of writing is known: nothing after the first frame, one file
    // after the second. With four a writer thread may finish at any time, so the folder is not
    // checked until FinishDiskWrites.
    if (threads == 1) {
      EXPECT_TRUE(Files(cacheFolder.Path()).empty());
      Draw();
      EXPECT_EQ(Files(cacheFolder.Path()).size(), 1u);
    }
    frame->FinishDiskWrites();
    ASSERT_EQ(Files(cacheFolder.Path()).size(), 1u);

    // The next launch reads it.
    auto next = FrameRenderer::CreateOffscreen(kWidth, kHeight);
    next->SetDiskCache(cacheFolder.Path());
    next->Draw(*scene);
    EXPECT_EQ(next->Stats().diskHits, 1);
    EXPECT_EQ(next->ReadPixels(), made);
  }

  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    MemorySink log;
    std::string gone;
    {
      // The folder exists while the cache is set up and is removed at the end of this block, so
      // the later writes have nowhere to go.
      TempFolder cacheFolder;
      gone = cacheFolder.Path();
      frame->SetRasterThreads(threads);
      frame->SetDiskCache(gone);
    }
    frame->DropCaches();
    Draw();
    // With one thread the write is put off to a later frame, so a second one is needed to reach
    // it.
    Draw();
    frame->FinishDiskWrites();
    EXPECT_EQ(frame->ReadPixels(), made);
    // A failed write must neither bring the folder back nor log an error.
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_EQ(log.CountErrors(), 0);
  }
  frame->SetDiskCache("");
}

}  // namespace
}  // namespace engine::test
