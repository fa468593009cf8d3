/*
 * Builds one JSON snapshot of the running engine and writes it as tab-indented text. Build gathers
 * the clock, the added sections, the mixer's events and the active scene's objects, then shortens
 * numbers in one pass over the finished tree, so sections may return plain floats. Building is not
 * repeatable: it empties what the mixer has collected.
 */
#include "engine/automation/state_dump.h"

#include <cmath>

#include "engine/audio/audio_event.h"
#include "engine/automation/screen_rect.h"
#include "engine/core/scene.h"
#include "engine/core/text_excerpt.h"
#include "engine/io/files.h"
#include "engine/runtime/engine.h"

namespace engine {

namespace {

Json Vector3(Vec3 v) {
  return Json::array({v.x, v.y, v.z});
}

}  // namespace

void ShortenNumbers(Json& value) {
  if (value.is_number_float()) {
    double v = value.get<double>();
    if (!std::isfinite(v)) {
      // JSON has no NaN or infinity. Handling them first also keeps them away from the casts
      // below.
      value = nullptr;
    } else if (v == std::floor(v) && std::fabs(v) < 9007199254740992.0) {
      // Under 2^53 in size, a whole double converts to int64_t exactly: 3.0 becomes 3.
      value = static_cast<int64_t>(v);
    } else if (static_cast<double>(static_cast<float>(v)) == v) {
      // 0.1f widened to double is 0.10000000149..., which survives the round trip through float
      // and is shortened; the double 0.1 does not, and keeps its digits.
      value = JsonFloat(static_cast<float>(v));
    }
  } else if (value.is_structured()) {
    for (Json& element : value)
      ShortenNumbers(element);
  }
}

void StateDumper::AddSection(std::string name, Section section) {
  sections_.emplace_back(std::move(name), std::move(section));
}

Json StateDumper::DescribeObject(SceneObject& object, const ScreenRects& rects) {
  Json o = Json::object();
  o["name"] = object.Name();
  o["path"] = object.Path();
  o["parent"] = object.Parent() ? Json(object.Parent()->Path()) : Json(nullptr);
  o["active"] = object.ActiveSelf();
  o["activeInHierarchy"] = object.ActiveInHierarchy();
  o["tag"] = object.Tag();
  o["position"] = Vector3(object.Position());
  o["scale"] = Vector3(object.LocalScale());
  if (auto rect = rects.Of(object)) o["rect"] = Json::array({rect->x, rect->y, rect->w, rect->h});
  Json components = Json::object();
  for (const auto& c : object.Components()) {
    Json state = Json::object();
    c->DumpState(state);
    std::string key = c->TypeName();
    // Tries the bare name, then "#2", "#3" and so on until one is free; otherwise a later
    // component would overwrite an earlier one's state.
    for (int n = 2; components.contains(key); ++n)
      key = c->TypeName() + "#" + std::to_string(n);
    components[key] = std::move(state);
  }
  o["components"] = std::move(components);
  return o;
}

Json StateDumper::Build() {
  World& world = engine_.GetWorld();
  const Time& time = world.GetTime();
  Json dump = Json::object();
  dump["frame"] = time.Frame();
  dump["time"] = time.Elapsed();
  dump["unscaledTime"] = time.UnscaledElapsed();
  dump["timeScale"] = time.Scale();
  dump["scene"] = world.ActiveSceneName();
  // A section that reuses a key already set replaces its value; one named "audioEvents" or
  // "objects" is itself replaced below.
  for (auto& [name, section] : sections_)
    dump[name] = section();

  Json events = Json::array();
  for (const AudioEvent& e : engine_.GetMixer().TakeEvents()) {
    events.push_back({{"frame", e.frame},
                      {"source", e.source},
                      {"clip", e.clip},
                      {"kind", std::string(AudioEventKindName(e.kind))},
                      {"volume", e.volume},
                      {"pitch", e.pitch}});
  }
  dump["audioEvents"] = std::move(events);

  Json objects = Json::array();
  // Without an active scene, "objects" is still written, as an empty array.
  if (Scene* scene = world.ActiveScene()) {
    ScreenRects rects(engine_, *scene);
    scene->ForEachObject([&](SceneObject& o) { objects.push_back(DescribeObject(o, rects)); });
  }
  dump["objects"] = std::move(objects);
  ShortenNumbers(dump);
  return dump;
}

bool StateDumper::Write(const std::string& path, std::string* why) {
  // The replace handler turns invalid UTF-8 in names or sections into U+FFFD, where the default
  // would throw.
  std::string text = Build().dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
  if (!WriteWholeFile(path, text)) {
    if (why) *why = "cannot write " + QuotedExcerpt(path);
    return false;
  }
  return true;
}

}  // namespace engine
