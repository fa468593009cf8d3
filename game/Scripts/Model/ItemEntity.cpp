/*
 * Fills in an item's description texts and keeps its BaseValue in a JSON file of its own. Activate
 * has to come before any save: it sets filePath, which LoadItem reads and SaveItem writes, and
 * SaveItem refuses while the path is empty. A value from the file replaces the one in memory only
 * after passing each check in LoadItem. The description methods all go through DescriptionAt and
 * differ only in the template and the level they hand it.
 */
#include "game/Scripts/Model/ItemEntity.h"

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/record_file.h"
#include "game/Scripts/Model/ItemEffects.h"
#include "game/Scripts/Model/NumberText.h"

namespace {

constexpr std::string_view kPlaceholder = "{EffectValue}";

// For example, a baseValue of 0.25 at level 3 gives an effect of 0.75, so each placeholder becomes
// "75.00%".
std::string DescriptionAt(const std::string& description, float baseValue, int level) {
  float effect = baseValue * static_cast<float>(level);
  float percent = effect * 100.0f;
  std::string text = FormatFixed(percent, 2) + "%";
  std::string out;
  size_t from = 0;
  for (size_t at = description.find(kPlaceholder); at != std::string::npos;
       at = description.find(kPlaceholder, from)) {
    out.append(description, from, at - from);
    out += text;
    // The search goes on behind the placeholder in description, not in out, so inserted text is
    // never scanned again.
    from = at + kPlaceholder.size();
  }
  out.append(description, from, std::string::npos);
  return out;
}

}  // namespace

std::string ItemEntity::FileName(int id) {
  return std::to_string(id) + "_item.json";
}

std::shared_ptr<ItemEntity> ItemEntity::RunCopy() const {
  auto copy = std::make_shared<ItemEntity>(*this);
  // The copy takes over the path too; clearing it makes SaveItem on the copy fail instead of
  // overwriting the catalogue record's file.
  copy->filePath.clear();
  return copy;
}

float ItemEntity::EffectValue() const {
  return BaseValue * static_cast<float>(Level);
}

std::string ItemEntity::GetDescription() const {
  return DescriptionAt(Description, BaseValue, Level);
}

std::string ItemEntity::GetNextDescription() const {
  return DescriptionAt(Description, BaseValue, Level + 1);
}

const std::string& ItemEntity::ShownName() const {
  return DisplayName.Or(GameTexts::Shared().Current(), Name);
}

std::string ItemEntity::ShownDescription() const {
  return DescriptionAt(DisplayDescription.Or(GameTexts::Shared().Current(), Description), BaseValue,
                       Level);
}

std::string ItemEntity::ShownNextDescription() const {
  return DescriptionAt(DisplayDescription.Or(GameTexts::Shared().Current(), Description), BaseValue,
                       Level + 1);
}

void ItemEntity::Activate() {
  filePath = engine::PathJoin(engine::DataFolder(), FileName(Id));
  LoadItem();
}

bool ItemEntity::SetBaseValue(float value) {
  BaseValue = value;
  // The new value stays in memory even when this returns false.
  return SaveItem();
}

bool ItemEntity::SaveItem() {
  if (filePath.empty()) {
    engine::Log::Error("Cannot save item " + std::to_string(Id) + ": it was never activated");
    return false;
  }
  return engine::SaveRecordFile(filePath, ToJson());
}

std::string ItemEntity::WhyNotABaseValue(float value) const {
  // An Exp item is checked against largestMergePoints, so that has to be set before Activate loads
  // the file.
  return WhyEffectUnusable(*this, value, largestMergePoints);
}

void ItemEntity::LoadItem() {
  std::optional<engine::Json> record = engine::LoadRecordFile(filePath);
  if (!record) return;
  // A file without the key would zero the item's effect and lose the bought upgrades, so the
  // value in memory stays instead.
  if (std::string_view missing = engine::MissingField(*record, kItemFields); !missing.empty()) {
    engine::Log::Error("Cannot load " + filePath + ": it has no \"" + std::string(missing) +
                       "\"; kept " + engine::DumpCompact(engine::JsonFloat(BaseValue)));
    return;
  }
  // Reading into a temporary leaves BaseValue untouched if the read or the range check below
  // fails.
  ItemEntityValue value{BaseValue};
  if (!engine::ReadFields(*record, value, kItemFields)) return;
  if (std::string why = WhyNotABaseValue(value.BaseValue); !why.empty()) {
    engine::Log::Error("Cannot load " + filePath + ": \"BaseValue\" " +
                       engine::DumpCompact(engine::Json(static_cast<double>(value.BaseValue))) +
                       " " + why + "; kept " + engine::DumpCompact(engine::JsonFloat(BaseValue)));
    return;
  }
  BaseValue = value.BaseValue;
}

engine::Json ItemEntity::ToJson() const {
  return engine::WriteFields(*this, kItemFields);
}
