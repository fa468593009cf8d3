#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Objects keep their keys in insertion order, so a record is written in declaration order.
using Json = nlohmann::ordered_json;

// A 32-bit float as a JSON number in its shortest form that reads back to the same float
// (0.1f is written 0.1). Infinities and NaN have no JSON form and are written as null.
Json JsonFloat(float value);

// The written form of a reference to another asset: {"asset":"<name>"}, or {"asset":null}
// for an empty name. Written for people and tools; nothing reads it back.
Json JsonAssetRef(std::string_view name);

// One compact line, no spaces, UTF-8 kept as is. Never throws: bytes that are not UTF-8
// are written as U+FFFD.
std::string DumpCompact(const Json& value);

// The deepest nesting of arrays and objects that ParseJson accepts ([] is 1 deep).
inline constexpr int kJsonMaxDepth = 32;

// Parses text as one JSON value. Text that is not valid JSON or nests deeper than
// kJsonMaxDepth gives nullopt and a short reason in *why (never more than a short excerpt
// of the text); the depth is checked before anything recurses on the value.
std::optional<Json> ParseJson(std::string_view text, std::string* why = nullptr);

// Reading a field of a record object. When key is present with a usable value, overwrites
// out and returns true. A missing key (or obj not an object) returns false and writes
// nothing. A present but unusable value keeps out, writes an error line naming the key with a
// short excerpt of the value, and returns false.
//   int:    any integral-valued number in range (1, 1.0 and 1e0 alike)
//   float:  any number within the float range (rounded to the nearest float)
//   bool:   true or false
//   string: a string
//   Json:   any value, kept as it is (never unusable); nullopt stays for a missing key
bool ReadField(const Json& obj, std::string_view key, int& out);
bool ReadField(const Json& obj, std::string_view key, float& out);
bool ReadField(const Json& obj, std::string_view key, bool& out);
bool ReadField(const Json& obj, std::string_view key, std::string& out);
bool ReadField(const Json& obj, std::string_view key, std::optional<Json>& out);

// What ReadField takes for a field of type T, in the words of its error lines.
template <class T>
inline constexpr std::string_view kFieldKind = "a JSON value";
template <>
inline constexpr std::string_view kFieldKind<int> = "a 32-bit integer";
template <>
inline constexpr std::string_view kFieldKind<float> = "a 32-bit float";
template <>
inline constexpr std::string_view kFieldKind<bool> = "true or false";
template <>
inline constexpr std::string_view kFieldKind<std::string> = "a string";

}  // namespace engine
