#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/core/reference_fields.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Lamp : public Behaviour {};

// A panel with an object field and a component field, wired by name.
class Board : public Behaviour {
 public:
  Ref<SceneObject> frame;
  Ref<Lamp> lamp;
  static const ReferenceField<Board> kReferences[];
};

inline const ReferenceField<Board> Board::kReferences[] = {
    Reference<&Board::frame>("frame"),
    Reference<&Board::lamp>("lamp"),
};

class ReferenceTargetsTest : public CoreTest {
 protected:
  void SetUp() override {
    Load([&](Scene& s) {
      board = &s.CreateObject("Board").AddComponent<Board>();
      frame = &s.CreateObject("Frame");
      lamp = &s.CreateObject("Lamp").AddComponent<Lamp>();
    });
  }

  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const MemorySink::Line& line : sink.Lines()) {
      if (line.level == LogLevel::Error) lines.push_back(line.text);
    }
    return lines;
  }

  Board* board = nullptr;
  SceneObject* frame = nullptr;
  Lamp* lamp = nullptr;
};

TEST_F(ReferenceTargetsTest, EachAddedNameFillsItsFieldAndIsUsedUp) {
  ReferenceTargets targets;
  targets.Add("Board.frame", *frame);
  targets.Add("Board.lamp", *lamp);
  targets.Wire(*board, "Board", Board::kReferences);
  EXPECT_EQ(board->frame.Get(), frame);
  EXPECT_EQ(board->lamp.Get(), lamp);
  EXPECT_THAT(targets.Unused(), IsEmpty());
  targets.ReportUnused();
  EXPECT_THAT(Errors(), IsEmpty());
}

// A misspelt name wires nothing and is named, with its object, when the builder is done; an
// object without the component a field wants leaves the field unset and says so.
TEST_F(ReferenceTargetsTest, MisspeltNamesAndWrongObjectsAreReportedAndWireNothing) {
  ReferenceTargets targets;
  targets.Add("Board.frames", *frame);
  targets.Add("Board.lamp", *frame);
  targets.Wire(*board, "Board", Board::kReferences);
  EXPECT_FALSE(board->frame);
  EXPECT_FALSE(board->lamp);
  EXPECT_THAT(targets.Unused(), ElementsAre("Board.frames"));
  targets.ReportUnused();
  EXPECT_THAT(Errors(), ElementsAre("Board.lamp: Frame has no component of the field's type",
                                    "Board.frames: Frame fills no reference field"));
}

}  // namespace
}  // namespace engine::test
