// docs/scenes.md's table of reference fields is made from the built scenes: this test builds
// the three scenes, makes the table from every component's declared fields and fails with a
// diff when the doc differs. FRUITBOX_WRITE_DOCS=1 writes the table into the doc instead.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/io/files.h"
#include "scene_fields.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

constexpr std::string_view kDoc = FRUITBOX_TEST_DIR "/../docs/scenes.md";
constexpr std::string_view kBegin =
    "<!-- reference fields: made by tests/game/scenes/reference_doc_test.cpp from the built "
    "scenes; FRUITBOX_WRITE_DOCS=1 rewrites them -->";
constexpr std::string_view kEnd = "<!-- end of reference fields -->";

std::string Code(const engine::Json& entry) {
  return entry.is_string() ? "`" + entry.get<std::string>() + "`" : "unset";
}

// What a field points at, as the table shows it.
std::string PointsAt(const engine::ReferenceView& view) {
  if (view.need == engine::ReferenceNeed::RunTime) return "(set while it runs)";
  if (!view.value.is_array()) return Code(view.value);
  if (view.value.empty()) return "none";
  std::string out;
  for (const engine::Json& entry : view.value) {
    if (!out.empty()) out += ", ";
    if (view.kind == engine::ReferenceKind::Layers) {
      out += Code(entry.at("panel"));
      if (!entry.at("close").is_null()) out += " (closed by " + Code(entry.at("close")) + ")";
    } else {
      out += Code(entry);
    }
  }
  return out;
}

std::string Kind(const engine::ReferenceView& view) {
  std::string kind = engine::ReferenceKindName(view.kind);
  if (view.need != engine::ReferenceNeed::Required)
    kind += std::string(", ") + engine::ReferenceNeedName(view.need);
  return kind;
}

std::string Table(const std::vector<SceneField>& fields) {
  std::string out = "| behaviour | on | field | kind | points at |\n|---|---|---|---|---|\n";
  for (const SceneField& f : fields) {
    out += "| `" + f.behaviour + "` | `" + f.owner + "` | `" + std::string(f.view.name) + "` | " +
           Kind(f.view) + " | " + PointsAt(f.view) + " |\n";
  }
  return out;
}

// What the scene's behaviours and its templates' reach without a field, once per behaviour and
// use, with the object of the scene that holds it.
std::string UsesTable(const std::vector<SceneUse>& uses, const engine::Scene& scene) {
  const auto holders = Holders(scene);
  std::string out = "| behaviour | reaches | on |\n|---|---|---|\n";
  std::set<std::pair<std::string, std::string_view>> seen;
  for (const SceneUse& u : uses) {
    if (!seen.insert({u.behaviour, u.use.behaviour}).second) continue;
    auto held = holders.find(u.use.behaviour);
    std::string on = held != holders.end() ? "`" + held->second + "`" : "none";
    if (u.use.need != engine::ReferenceNeed::Required)
      on += std::string(" (") + engine::ReferenceNeedName(u.use.need) + ")";
    out += "| `" + u.behaviour + "` | `" + std::string(u.use.behaviour) + "` | " + on + " |\n";
  }
  return out;
}

class ReferenceDocTest : public SceneTest {
 protected:
  // The section of one scene: its objects' fields, then those of the templates on its shelf,
  // each built once on its own, then what both reach without a field.
  std::string Section(const std::string& name) {
    Load(name);
    std::string out = "### " + name + "\n\n" + Table(SceneFields(Scene()));
    std::vector<SceneUse> uses = SceneUses(Scene());
    SeeShelf(Scene(), [&](const engine::Scene& previews) {
      const std::vector<SceneField> fields = SceneFields(previews);
      if (!fields.empty()) {
        out +=
            "\nIn the templates on its shelf (paths from the template's root):\n\n" + Table(fields);
      }
      for (SceneUse& use : SceneUses(previews))
        uses.push_back(std::move(use));
    });
    if (!uses.empty()) {
      out +=
          "\nReached without a field (`kUses`: through `Instance` or the event hub), by its "
          "objects and templates:\n\n" +
          UsesTable(uses, Scene());
    }
    return out;
  }
};

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The lines only in was ("- ") and only in now ("+ "), in order, by their longest common run.
std::string Diff(std::string_view was, std::string_view now) {
  const std::vector<std::string> a = Lines(was), b = Lines(now);
  std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (size_t i = a.size(); i-- > 0;) {
    for (size_t j = b.size(); j-- > 0;) {
      common[i][j] =
          a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::string out;
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      ++i, ++j;
    } else if (i < a.size() && (j == b.size() || common[i + 1][j] >= common[i][j + 1])) {
      out += "- " + a[i++] + "\n";
    } else {
      out += "+ " + b[j++] + "\n";
    }
  }
  return out;
}

TEST_F(ReferenceDocTest, TheDocsTableOfReferenceFieldsIsThatOfTheBuiltScenes) {
  std::string made;
  for (const char* name : {"GameScene", "LoadingScene", "GameStart"})
    made += (made.empty() ? "" : "\n") + Section(name);

  const std::string path(kDoc);
  const std::optional<std::string> doc = engine::ReadWholeFile(path);
  ASSERT_TRUE(doc.has_value()) << path;
  const size_t begin = doc->find(kBegin);
  const size_t end = doc->find(kEnd);
  ASSERT_TRUE(begin != std::string::npos && end != std::string::npos && begin < end)
      << path << " has no section between \"" << kBegin << "\" and \"" << kEnd << "\"";
  const size_t from = begin + kBegin.size() + 1;
  const std::string_view current = std::string_view(*doc).substr(from, end - from);
  if (current == made) return;

  const char* write = ::getenv("FRUITBOX_WRITE_DOCS");
  if (write && std::string_view(write) == "1") {
    ASSERT_TRUE(engine::WriteWholeFile(path, doc->substr(0, from) + made + doc->substr(end)));
    std::printf("wrote the reference fields of %s\n", path.c_str());
    return;
  }
  ADD_FAILURE() << path << " differs from the built scenes (- the doc, + the scenes); "
                << "FRUITBOX_WRITE_DOCS=1 rewrites it:\n"
                << Diff(current, made);
}

}  // namespace
}  // namespace scenes_test
