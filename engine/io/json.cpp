#include "engine/io/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"

namespace engine {

namespace {

// The value of a field for an error line, cut short so that a huge value stays one line.
std::string Shown(const Json& value) {
  constexpr size_t kMax = 40;
  std::string text = DumpCompact(value);
  if (text.size() <= kMax) return text;
  size_t cut = kMax;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;
  return text.substr(0, cut) + "...";
}

const Json* Find(const Json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

bool Unusable(std::string_view key, const Json& value, const char* wanted) {
  Log::Error("Record field \"" + std::string(key) + "\": " + Shown(value) + " is not " + wanted +
             "; kept the old value");
  return false;
}

}  // namespace

Json JsonFloat(float value) {
  if (!std::isfinite(value)) return nullptr;
  // The double nearest the float's shortest decimal form, so that the JSON writer's shortest
  // double printing gives that same short text.
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double shortest = 0;
  std::from_chars(text, end, shortest);
  // Going through a double rounds twice, and for a few floats (7.038531e-26f) the shortest
  // text then reads back one step off. Those are written exactly instead.
  if (static_cast<float>(shortest) != value) return static_cast<double>(value);
  return shortest;
}

Json JsonAssetRef(std::string_view name) {
  Json ref = Json::object();
  if (name.empty()) {
    ref["asset"] = nullptr;
  } else {
    ref["asset"] = std::string(name);
  }
  return ref;
}

std::string DumpCompact(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool ReadField(const Json& obj, std::string_view key, int& out) {
  const Json* value = Find(obj, key);
  if (!value) return false;
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  if (value->is_number_unsigned()) {
    auto number = value->get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(kMax)) return Unusable(key, *value, "a 32-bit integer");
    out = static_cast<int>(number);
    return true;
  }
  if (value->is_number_integer()) {
    auto number = value->get<std::int64_t>();
    if (number < kMin || number > kMax) return Unusable(key, *value, "a 32-bit integer");
    out = static_cast<int>(number);
    return true;
  }
  if (value->is_number_float()) {
    double number = value->get<double>();
    if (std::trunc(number) != number || number < kMin || number > kMax) {
      return Unusable(key, *value, "a 32-bit integer");
    }
    out = static_cast<int>(number);
    return true;
  }
  return Unusable(key, *value, "a 32-bit integer");
}

bool ReadField(const Json& obj, std::string_view key, float& out) {
  const Json* value = Find(obj, key);
  if (!value) return false;
  if (!value->is_number()) return Unusable(key, *value, "a 32-bit float");
  // Beyond the largest float a number rounds to infinity; the largest float's own short
  // text (3.4028235e+38) is just above it as a double and still rounds back to it.
  float number = static_cast<float>(value->get<double>());
  if (std::isinf(number)) return Unusable(key, *value, "a 32-bit float");
  out = number;
  return true;
}

bool ReadField(const Json& obj, std::string_view key, bool& out) {
  const Json* value = Find(obj, key);
  if (!value) return false;
  if (!value->is_boolean()) return Unusable(key, *value, "true or false");
  out = value->get<bool>();
  return true;
}

bool ReadField(const Json& obj, std::string_view key, std::string& out) {
  const Json* value = Find(obj, key);
  if (!value) return false;
  if (!value->is_string()) return Unusable(key, *value, "a string");
  out = value->get<std::string>();
  return true;
}

}  // namespace engine
