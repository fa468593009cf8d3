/*
 * Turns the running game into one JSON snapshot and writes it out as text. Build reads the clock,
 * calls the registered sections, takes the mixer's audio events and then walks the active scene,
 * passing each object to DescribeObject. Building is not a pure read: the events it takes do not
 * come up again in the next dump.
 */
#include "app/state_dump.h"

#include <fstream>

#include "app/screen_rect.h"
#include "engine/audio/audio_event.h"
#include "engine/core/scene.h"
#include "engine/io/files.h"
#include "engine/runtime/engine.h"

namespace fruitbox {

using engine::Json;

namespace {

Json Vector3(engine::Vec3 v) {
  return Json::array({engine::JsonFloat(v.x), engine::JsonFloat(v.y), engine::JsonFloat(v.z)});
}

}  // namespace

void StateDumper::AddSection(std::string name, Section section) {
  sections_.emplace_back(std::move(name), std::move(section));
}

Json StateDumper::DescribeObject(engine::SceneObject& object) {
  Json o = Json::object();
  o["name"] = object.Name();
  o["path"] = object.Path();
  o["parent"] = object.Parent() ? Json(object.Parent()->Path()) : Json(nullptr);
  o["active"] = object.ActiveSelf();
  o["activeInHierarchy"] = object.ActiveInHierarchy();
  o["tag"] = object.Tag();
  o["position"] = Vector3(object.Position());
  o["scale"] = Vector3(object.LocalScale());
  // The key is left out when there is no screen rectangle, so a reader must test for "rect" rather
  // than expect null as with "parent".
  if (auto rect = ScreenRectOf(engine_, object)) {
    o["rect"] = Json::array({engine::JsonFloat(rect->x), engine::JsonFloat(rect->y),
                             engine::JsonFloat(rect->w), engine::JsonFloat(rect->h)});
  }
  Json components = Json::object();
  for (const auto& c : object.Components()) {
    Json state = Json::object();
    c->DumpState(state);
    components[c->TypeName()] = std::move(state);
  }
  o["components"] = std::move(components);
  return o;
}

Json StateDumper::Build() {
  engine::World& world = engine_.GetWorld();
  const engine::Time& time = world.GetTime();
  Json dump = Json::object();
  dump["frame"] = time.Frame();
  dump["time"] = time.Elapsed();
  dump["unscaledTime"] = time.UnscaledElapsed();
  dump["timeScale"] = engine::JsonFloat(time.Scale());
  dump["scene"] = world.ActiveSceneName();
  // Sections run anew on every build. One named like a key set above replaces that key;
  // "audioEvents" and "objects" are assigned later and win.
  for (auto& [name, section] : sections_)
    dump[name] = section();

  Json events = Json::array();
  for (const engine::AudioEvent& e : engine_.GetMixer().TakeEvents()) {
    events.push_back({{"frame", e.frame},
                      {"source", e.source},
                      {"clip", e.clip},
                      {"kind", std::string(engine::AudioEventKindName(e.kind))},
                      {"volume", engine::JsonFloat(e.volume)},
                      {"pitch", engine::JsonFloat(e.pitch)}});
  }
  dump["audioEvents"] = std::move(events);

  Json objects = Json::array();
  // Without an active scene the list stays an empty array, so the key is present either way.
  if (engine::Scene* scene = world.ActiveScene()) {
    scene->ForEachObject([&](engine::SceneObject& o) { objects.push_back(DescribeObject(o)); });
  }
  dump["objects"] = std::move(objects);
  return dump;
}

bool StateDumper::Write(const std::string& path, std::string* why) {
  // The replace handler turns invalid UTF-8 into U+FFFD; the library's default, strict, would
  // throw and the whole dump would be lost.
  std::string text = Build().dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
  if (!engine::WriteWholeFile(path, text)) {
    if (why) *why = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace fruitbox
