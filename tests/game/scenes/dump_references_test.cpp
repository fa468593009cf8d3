// Every reference field of the game's behaviours dumps as the path of an object of the same
// dump (a template as its name), so that outside tests reach each screen through its owner.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/automation/state_dump.h"
#include "scene_fields.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

// The dump's entry of a component: its object's, under the component's type name.
const engine::Json* DumpedState(const engine::Json& dump, const SceneField& field) {
  for (const engine::Json& object : dump.at("objects")) {
    if (object.at("path") != field.owner) continue;
    const engine::Json& components = object.at("components");
    return components.contains(field.behaviour) ? &components.at(field.behaviour) : nullptr;
  }
  return nullptr;
}

TEST_F(SceneTest, EveryReferenceFieldDumpsAsAPathOfTheSameDump) {
  for (const char* scene : {"GameStart", "GameScene", "LoadingScene"}) {
    SCOPED_TRACE(scene);
    Load(scene);
    Frames(2);
    engine::Json dump = engine::StateDumper(*app).Build();
    std::set<std::string> paths;
    for (const engine::Json& object : dump.at("objects"))
      paths.insert(object.at("path").get<std::string>());

    for (const SceneField& field : SceneFields(Scene())) {
      SCOPED_TRACE(field.owner + " " + field.behaviour + "." + std::string(field.view.name));
      const engine::Json* state = DumpedState(dump, field);
      ASSERT_NE(state, nullptr);
      EXPECT_EQ(state->value(std::string(field.view.name), engine::Json("<missing>")),
                field.view.value);
      for (const engine::Json& entry : NamedEntries(field.view)) {
        if (entry.is_null()) continue;  // unset: whether it may be is the wiring test's
        if (NamesTemplates(field.view)) {
          EXPECT_TRUE(entry.is_string() && !entry.get<std::string>().empty()) << entry;
        } else {
          EXPECT_TRUE(entry.is_string() && paths.count(entry.get<std::string>())) << entry;
        }
      }
    }

    // What a behaviour reaches without a field is a component of the same dump, so that an
    // outside test finds it there too.
    std::set<std::string> dumpedTypes;
    for (const engine::Json& object : dump.at("objects")) {
      for (const auto& [type, state] : object.at("components").items())
        dumpedTypes.insert(type);
    }
    for (const SceneUse& u : SceneUses(Scene())) {
      if (u.use.need != engine::ReferenceNeed::Required) continue;
      EXPECT_TRUE(dumpedTypes.count(std::string(u.use.behaviour)))
          << u.owner << " " << u.behaviour << " reaches " << u.use.behaviour;
    }

    // Lists that are state rather than fields (the keys' buttons, the open offer's cards) name
    // objects of the dump too.
    for (const engine::Json& object : dump.at("objects")) {
      for (const auto& [behaviour, list] :
           {std::pair{"MenuNavigation", "buttons"}, std::pair{"UIManager", "levelUpOptions"}}) {
        const engine::Json& components = object.at("components");
        if (!components.contains(behaviour)) continue;
        for (const engine::Json& entry : components.at(behaviour).at(list))
          EXPECT_TRUE(entry.is_string() && paths.count(entry.get<std::string>()))
              << object.at("path") << " " << behaviour << "." << list << ": " << entry;
      }
    }

    // The back key's layers: each panel an object of the dump, each close control one or null.
    for (const engine::Json& object : dump.at("objects")) {
      for (const auto& [behaviour, state] : object.at("components").items()) {
        if (!state.contains("panelLayers")) continue;
        SCOPED_TRACE(behaviour + ".panelLayers");
        EXPECT_FALSE(state.at("panelLayers").empty());
        for (const engine::Json& layer : state.at("panelLayers")) {
          EXPECT_TRUE(paths.count(layer.at("panel").get<std::string>())) << layer;
          const engine::Json& close = layer.at("close");
          EXPECT_TRUE(close.is_null() || paths.count(close.get<std::string>())) << layer;
        }
      }
    }
  }
}

}  // namespace
}  // namespace scenes_test
