#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/member_of.h"
#include "engine/io/json.h"

// A record's saved fields, declared once in file order: the writer and the reader both walk
// the same list, so a key can never be written under one name and read under another. Shape
// is what a file is read back into: the record itself, or a small record of the fields that
// are read back.
//
//   using Field = engine::RecordField<Settings>;
//   inline const Field kSettingsFields[] = {
//       Field::Saved<&Settings::volume>("volume"),  // written and read back
//       Field::Written<&Settings::Id>("Id"),        // written only (the asset holds it)
//   };
namespace engine {

namespace record_fields_detail {

template <class Value>
struct IsOptional : std::false_type {};
template <class Value>
struct IsOptional<std::optional<Value>> : std::true_type {};

template <class Value>
Json Form(const Value& value) {
  if constexpr (IsOptional<Value>::value) {
    return value ? Form(*value) : Json();  // null when there is none
  } else if constexpr (std::is_same_v<Value, float>) {
    return JsonFloat(value);
  } else if constexpr (std::is_enum_v<Value>) {
    return static_cast<std::underlying_type_t<Value>>(value);  // saved as its number
  } else {
    return value;
  }
}

// Reads an authored value into value; false when the key is there but does not read. An asset
// name is written as its name or in the {"asset":"name"} form.
template <class Value>
bool ReadAuthored(const Json& entry, std::string_view key, Value& value, bool asAsset) {
  if (asAsset) {
    auto it = entry.find(key);
    if (it != entry.end() && it->is_object()) return ReadField(*it, "asset", value);
  }
  return ReadField(entry, key, value);
}

template <auto Member, bool AsAsset = false>
constexpr auto AuthoredReader() {
  using Record = typename MemberOf<decltype(Member)>::Owner;
  using Value = typename MemberOf<decltype(Member)>::Type;
  bool (*reader)(const Json&, std::string_view, Record&) = nullptr;
  // A kind is the asset reader's to check; it reads no other way.
  if constexpr (!std::is_enum_v<Value>) {
    reader = [](const Json& entry, std::string_view key, Record& record) {
      return ReadAuthored(entry, key, record.*Member, AsAsset);
    };
  }
  return reader;
}

}  // namespace record_fields_detail

template <class Record, class Shape = Record>
struct RecordField {
  std::string_view key;
  Json (*write)(const Record& record);
  // Reads the key of a JSON object into the shape; false when it is there but does not read.
  // Null for a field that is written only.
  bool (*read)(const Json& object, std::string_view key, Shape& shape) = nullptr;
  // What a value read back must be, as ReadField's error lines say it ("a 32-bit integer").
  std::string_view kind = {};
  // Reads the key of an authored asset's entry (a catalogue file holds every field) into the
  // record; false when it is there but does not read. Null for a field the asset's reader
  // fills itself (a kind it checks, a link it resolves).
  bool (*author)(const Json& entry, std::string_view key, Record& record) = nullptr;

  // Written in its plain form (a float in its shortest form, a kind as its number) from
  // Member, read back with ReadField into ShapeMember.
  template <auto Member, auto ShapeMember = Member>
  static constexpr RecordField Saved(std::string_view key) {
    return {key, [](const Record& record) { return record_fields_detail::Form(record.*Member); },
            [](const Json& object, std::string_view name, Shape& shape) {
              return ReadField(object, name, shape.*ShapeMember);
            },
            kFieldKind<std::remove_cvref_t<decltype(std::declval<Shape&>().*ShapeMember)>>,
            record_fields_detail::AuthoredReader<Member>()};
  }
  // Written in its plain form, never read back.
  template <auto Member>
  static constexpr RecordField Written(std::string_view key) {
    return {key,
            [](const Record& record) { return record_fields_detail::Form(record.*Member); },
            nullptr,
            {},
            record_fields_detail::AuthoredReader<Member>()};
  }
  // A sprite or asset name, written as a reference (JsonAssetRef), never read back.
  template <auto Member>
  static constexpr RecordField WrittenAsAsset(std::string_view key) {
    return {key,
            [](const Record& record) { return JsonAssetRef(record.*Member); },
            nullptr,
            {},
            record_fields_detail::AuthoredReader<Member, true>()};
  }
};

// The saved form: every field, in list order.
// fields: a list of RecordField (an array).
template <class Record, class Fields>
Json WriteFields(const Record& record, const Fields& fields) {
  Json out = Json::object();
  for (const auto& field : fields)
    out[std::string(field.key)] = field.write(record);
  return out;
}

// Overwrites the fields of shape read back whose keys object holds; the others keep their
// values. False when a key holds a value that does not read (that field keeps its value).
template <class Shape, class Fields>
bool ReadFields(const Json& object, Shape& shape, const Fields& fields) {
  bool usable = true;
  for (const auto& field : fields) {
    // A present key that does not read is unusable; a missing one is no error.
    if (field.read && !field.read(object, field.key, shape) && object.is_object() &&
        object.contains(field.key))
      usable = false;
  }
  return usable;
}

// Reads every authored field of the list that entry holds into record, in list order; a value
// that does not read keeps the field's value (with ReadField's error line).
template <class Record, class Fields>
void ReadAuthoredFields(const Json& entry, Record& record, const Fields& fields) {
  for (const auto& field : fields) {
    if (field.author) field.author(entry, field.key, record);
  }
}

// The first field read back whose key object lacks; empty when it has them all.
template <class Fields>
std::string_view MissingField(const Json& object, const Fields& fields) {
  for (const auto& field : fields) {
    if (field.read && !(object.is_object() && object.contains(field.key))) return field.key;
  }
  return {};
}

// The first field read back whose key object holds a value that does not read into shape
// (with ReadField's error line); null when every present one reads.
template <class Shape, class Fields>
auto UnusableField(const Json& object, Shape& shape, const Fields& fields)
    -> decltype(&*std::begin(fields)) {
  for (const auto& field : fields) {
    if (field.read && object.is_object() && object.contains(field.key) &&
        !field.read(object, field.key, shape))
      return &field;
  }
  return nullptr;
}

// Why object cannot be read back whole into shape: `it has no "Level"` for the first field
// read back that it lacks, else `its "Level" is not a 32-bit integer` for the first whose
// value does not read; "" when it can (and shape then holds what it read).
template <class Shape, class Fields>
std::string WhyNotReadBack(const Json& object, Shape& shape, const Fields& fields) {
  if (std::string_view missing = MissingField(object, fields); !missing.empty())
    return "it has no \"" + std::string(missing) + "\"";
  if (const auto* field = UnusableField(object, shape, fields))
    return "its \"" + std::string(field->key) + "\" is not " + std::string(field->kind);
  return "";
}

}  // namespace engine
