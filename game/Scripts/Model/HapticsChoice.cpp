/*
 * Holds one on/off flag in memory and mirrors it in a small JSON record. Until Apply copies the
 * saved value into the flag, On answers true. Set changes the flag alone and Choose the flag and
 * the file, while Load and Save leave the flag untouched.
 */
#include "game/Scripts/Model/HapticsChoice.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/record_fields.h"
#include "engine/io/record_file.h"

namespace HapticsChoice {

namespace {

bool inForce = true;

std::string FilePath() {
  return engine::PathJoin(engine::DataFolder(), kFileName);
}

struct HapticsRecord {
  bool on = true;
};
using HapticsField = engine::RecordField<HapticsRecord>;
const HapticsField kHapticsFields[] = {
    HapticsField::Saved<&HapticsRecord::on>("on"),
};

}  // namespace

bool Load() {
  std::optional<engine::Json> record = engine::LoadRecordFile(FilePath());
  // Starts as on, so with no record to read the function returns true.
  HapticsRecord saved;
  // A value of the wrong kind is an error line of ReadFields' own, and leaves it on.
  if (record) engine::ReadFields(*record, saved, kHapticsFields);
  return saved.on;
}

void Save(bool on) {
  engine::SaveRecordFile(FilePath(), engine::WriteFields(HapticsRecord{on}, kHapticsFields));
}

bool On() {
  return inForce;
}

bool Apply() {
  inForce = Load();
  return inForce;
}

void Set(bool on) {
  inForce = on;
}

void Choose(bool on) {
  inForce = on;
  Save(on);
  engine::Log::Info(std::string("Haptics: ") + (on ? "on" : "off"));
}

}  // namespace HapticsChoice
