// The warm-up of a scene's shelf: a template is made ahead as it is built and once more for
// each dressing, on copies whose hooks never run; a dressing that fails costs one error line
// and no other picture.

#include "engine/runtime/scene_warmup.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/template_shelf.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/render_fixture.h"
#include "engine/render/sprite_renderer.h"

namespace engine::test {
namespace {

int g_hooks = 0;

class Hooked : public Behaviour {
 protected:
  void OnCreate() override { ++g_hooks; }
  void OnStart() override { ++g_hooks; }
};

class ShelfWarmTest : public RenderTest {};

TEST_F(ShelfWarmTest, AShelvedTemplateIsWarmedInEachOfItsDressingsWithoutItsHooks) {
  AddCamera();
  const Sprite* red = WriteSprite("red", FilledSvg("#ff0000"));
  const Sprite* blue = WriteSprite("blue", FilledSvg("#0000ff"));
  const Template ball{"Ball", [](SceneObject& root) {
                        root.AddComponent<SpriteRenderer>();
                        root.AddComponent<Hooked>();
                      }};
  auto dressed = [](const Sprite* sprite) {
    return [sprite](SceneObject& root) { root.GetComponent<SpriteRenderer>()->SetSprite(sprite); };
  };
  TemplateShelf& shelf = scene->Service<TemplateShelf>();
  shelf.Add(ball);
  shelf.Add(ball);  // once only as it is built
  shelf.Add(ball, dressed(red));
  shelf.Add(ball, [](SceneObject&) { throw std::runtime_error("no such product"); });
  shelf.Add(ball, dressed(blue));
  EXPECT_EQ(shelf.All().size(), 4u);

  MemorySink log;
  g_hooks = 0;
  WarmScene(*frame, *scene);
  EXPECT_EQ(frame->CachedSprites(), 2u);  // red and blue, at the size a ball is drawn
  EXPECT_EQ(g_hooks, 0);
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.HasSubstring("dressing a preview of Ball"));
}

// Warmed by time, a slice a frame: the same pictures, made over the next frames' draws.
TEST_F(ShelfWarmTest, AWarmUpByTimeMakesTheSamePicturesOverTheNextFrames) {
  AddCamera();
  const Template ball{"Ball", [](SceneObject& root) { root.AddComponent<SpriteRenderer>(); }};
  TemplateShelf& shelf = scene->Service<TemplateShelf>();
  for (const char* colour : {"#ff0000", "#00ff00", "#0000ff"}) {
    const Sprite* sprite = WriteSprite(colour + 1, FilledSvg(colour));
    shelf.Add(ball, [sprite](SceneObject& root) {
      root.GetComponent<SpriteRenderer>()->SetSprite(sprite);
    });
  }
  frame->SetWarmSlice(1e-9);  // a picture a slice
  WarmScene(*frame, *scene);
  EXPECT_EQ(frame->CachedSprites(), 0u);  // listed only
  EXPECT_TRUE(frame->Warming());
  frame->Draw(*scene);  // the first whole frame (it shows nothing) waits for no warm-up
  EXPECT_TRUE(frame->ShownWhole());
  frame->Draw(*scene);
  EXPECT_EQ(frame->CachedSprites(), 1u);
  frame->Draw(*scene);
  frame->Draw(*scene);
  EXPECT_EQ(frame->CachedSprites(), 3u);
  EXPECT_FALSE(frame->Warming());
  frame->Draw(*scene);
  EXPECT_EQ(frame->Stats().spriteRasters, 3);  // each once
}

// By time, the first frame too: nothing is presented until one has every picture it shows.
TEST_F(ShelfWarmTest, AFirstFrameByTimeIsPresentedOnlyWhole) {
  AddCamera();
  for (const char* colour : {"#ff0000", "#00ff00", "#0000ff"})
    AddSprite(colour + 1, WriteSprite(colour + 1, FilledSvg(colour)));
  frame->SetWarmSlice(1e-9);  // a picture a slice
  frame->Draw(*scene);
  EXPECT_FALSE(frame->ShownWhole());
  EXPECT_EQ(frame->CachedSprites(), 1u);
  MemorySink log;
  EXPECT_FALSE(frame->SaveScreenshot("/nonexistent/never.png"));  // nothing drawn yet
  frame->Draw(*scene);
  frame->Draw(*scene);
  EXPECT_TRUE(frame->ShownWhole());
  EXPECT_EQ(frame->CachedSprites(), 3u);
}

}  // namespace
}  // namespace engine::test
