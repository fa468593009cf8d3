// The state dump of a small scene: its fields, rectangles and components.
#include "engine/automation/state_dump.h"

#include <gmock/gmock.h>

#include "automation_fixture.h"
#include "engine/audio/source.h"
#include "engine/automation/screen_rect.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"

namespace automation_test {
namespace {

using engine::Json;

// The result points into the dump, which must outlive it. It is null when no object has the path,
// and the callers below use it unchecked, so they must ask for paths that exist.
const Json* FindObject(const Json& dump, const std::string& path) {
  for (const Json& o : dump["objects"]) {
    if (o["path"] == path) return &o;
  }
  return nullptr;
}

TEST_F(AppTest, DumpListsTheClockSectionsSoundsAndObjects) {
  // The section's function runs when the dump is built, and its result appears under the given
  // name between the scene and the audio events.
  dumper.AddSection("settings", [] { return Json{{"Money", 7}}; });
  engine.GetWorld().GetTime().SetScale(0.5f);
  engine.RunFrame(kFrame, false);
  Json dump = dumper.Build();

  // The keys are collected as they are iterated, so this checks their order as well as their
  // presence.
  std::vector<std::string> keys;
  for (auto it = dump.begin(); it != dump.end(); ++it)
    keys.push_back(it.key());
  EXPECT_THAT(keys, ::testing::ElementsAre("frame", "time", "unscaledTime", "timeScale", "scene",
                                           "settings", "audioEvents", "objects"));
  EXPECT_EQ(dump["frame"], 2);
  EXPECT_EQ(dump["timeScale"].dump(), "0.5");
  EXPECT_EQ(dump["scene"], "Test");
  EXPECT_EQ(dump["settings"]["Money"], 7);

  // Every object in hierarchy order, inactive ones too.
  std::vector<std::string> paths;
  for (const Json& o : dump["objects"])
    paths.push_back(o["path"]);
  EXPECT_THAT(paths, ::testing::ElementsAre("Probe", "Camera", "Crate", "Canvas", "Canvas/Play",
                                            "Canvas/Covered", "Canvas/Cover", "Canvas/Hidden"));
  const Json& hidden = *FindObject(dump, "Canvas/Hidden");
  EXPECT_EQ(hidden["active"], false);
  EXPECT_EQ(hidden["parent"], "Canvas");
  // An inactive object has no rectangle, though its components are still listed.
  EXPECT_FALSE(hidden.contains("rect"));
  EXPECT_EQ(hidden["components"]["Button"]["interactable"], true);
  // The fallback is 1 rather than null, so this passes only if a root object really has a "parent"
  // key that holds null.
  EXPECT_EQ(FindObject(dump, "Probe")->value("parent", Json(1)), nullptr);
  EXPECT_FALSE(FindObject(dump, "Probe")->contains("rect"));

  // Rectangles are x, y, width and height in pixels. The canvas is drawn at half size here, so the
  // 300 x 120 button is 150 x 60 around the screen's middle: 270 - 75 = 195 and 480 - 30 = 450.
  EXPECT_EQ(FindObject(dump, "Canvas/Play")->at("rect").dump(), "[195,450,150,60]");
  // A world unit is 96 pixels here. The centre (1, 2) lands on 270 + 96 = 366 and 480 + 192 = 672,
  // and half of the 192 pixel size is taken off each.
  EXPECT_EQ(FindObject(dump, "Crate")->at("rect").dump(), "[270,576,192,192]");
  EXPECT_EQ(FindObject(dump, "Crate")->at("position").dump(), "[1,2,0]");
  EXPECT_EQ(FindObject(dump, "Crate")->at("components")["SpriteRenderer"]["sprite"], "unit");
}

TEST_F(AppTest, DumpShowsBodiesCollidersAndASecondComponentOfAType) {
  engine::SceneObject& box = engine.GetWorld().ActiveScene()->CreateObject("Box");
  box.AddComponent<engine::RigidBody>().SetKinematic(true);
  // Only the first collider is a trigger, which tells the two apart in the dump. The second gets
  // "#2" added to its key, since keys in one object must differ.
  box.AddComponent<engine::BoxCollider>().SetTrigger(true);
  box.AddComponent<engine::BoxCollider>();
  engine.RunFrame(kFrame, false);
  Json dump = dumper.Build();
  const Json& components = (*FindObject(dump, "Box"))["components"];
  EXPECT_EQ(components.dump(),
            R"({"RigidBody":{"type":"kinematic","simulated":true,"velocity":[0,0]},)"
            R"("BoxCollider":{"isTrigger":true},"BoxCollider#2":{"isTrigger":false}})");
}

TEST_F(AppTest, AudioEventsAreListedOnceEach) {
  auto clip = engine::MakeClip("drop", std::vector<float>(480), 1);
  engine::AudioSource source(engine.GetMixer(), "sfxSource");
  source.PlayOneShot(clip, 0.8f);
  Json first = dumper.Build();
  ASSERT_EQ(first["audioEvents"].size(), 1u);
  // The frame is 1, the one run during set-up. The event's time is not written for a one-shot.
  EXPECT_EQ(first["audioEvents"][0].dump(),
            R"({"frame":1,"source":"sfxSource","clip":"drop","kind":"oneshot","volume":0.8,)"
            R"("pitch":1})");
  // Building a dump takes the events out of the mixer, so each dump lists only those since the one
  // before.
  EXPECT_TRUE(dumper.Build()["audioEvents"].empty());
}

TEST(ShortenNumbers, FloatsShortWholeNumbersPlainDoublesKept) {
  // 0.1f widened to double is 0.10000000149..., which must print as 0.1 again. 1e300 is a whole
  // number too, but far too large for an integer type, so it stays a double. NaN has no JSON form
  // and comes out as null.
  Json value = {{"f", 0.1f},    {"whole", 3.0},          {"neg", -0.0f},      {"d", 0.1},
                {"big", 1e300}, {"list", {0.78f, 1.5f}}, {"n", std::nan("")}, {"i", 4}};
  engine::ShortenNumbers(value);
  EXPECT_EQ(value.dump(),
            R"({"f":0.1,"whole":3,"neg":0,"d":0.1,"big":1e+300,"list":[0.78,1.5],"n":null,"i":4})");
}

}  // namespace
}  // namespace automation_test
