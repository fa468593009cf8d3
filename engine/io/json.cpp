#include "engine/io/json.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/decimal.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// How much of a value or of bad text an error line shows.
constexpr size_t kExcerptBytes = 80;

// text cut to at most max bytes, at a UTF-8 character boundary.
std::string_view CutAt(std::string_view text, size_t max) {
  if (text.size() <= max) return text;
  size_t cut = max;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;
  return text.substr(0, cut);
}

// Appends the start of value's compact text to out until out holds at least budget bytes.
// Every level appends a byte before it descends, so the recursion is never deeper than
// budget, however deep the value; a long string is escaped only as far as it is shown.
void AppendStart(const Json& value, std::string& out, size_t budget) {
  auto append_string = [&](std::string_view text) {
    if (out.size() >= budget) return;
    out += DumpCompact(Json(std::string(CutAt(text, budget - out.size() + 1))));
  };
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() < budget; ++it) {
      if (!first) out += ',';
      first = false;
      append_string(it.key());
      out += ':';
      AppendStart(it.value(), out, budget);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() < budget; ++it) {
      if (!first) out += ',';
      first = false;
      AppendStart(*it, out, budget);
    }
    out += ']';
  } else if (value.is_string()) {
    append_string(value.get_ref<const std::string&>());
  } else {
    out += DumpCompact(value);
  }
}

// The value of a field for an error line: a short escaped excerpt, so that a huge or deep
// value stays one short line.
std::string Shown(const Json& value) {
  std::string text;
  AppendStart(value, text, kExcerptBytes);
  if (text.size() <= kExcerptBytes) return text;
  return std::string(CutAt(text, kExcerptBytes)) + "...";
}

// Bad text for an error line: a short excerpt with control bytes and broken UTF-8 escaped.
std::string ShownText(std::string_view text, size_t max) {
  std::string shown = DumpCompact(Json(std::string(CutAt(text, max))));
  return text.size() > max ? shown + "..." : shown;
}

// The deepest nesting of arrays and objects in text, counted without parsing so that it is
// known before anything recurses on the value. Brackets inside strings do not count.
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// nlohmann's parse error without its "[json.exception.parse_error.101] " prefix, and with
// the token it last read (which can be the whole rest of the file) cut shorter than a value,
// as it follows a sentence.
std::string ParseErrorText(const char* message) {
  std::string_view text = message;
  size_t start = text.find("] ");
  if (start != std::string_view::npos) text.remove_prefix(start + 2);
  constexpr std::string_view kLastRead = "; last read: '";
  size_t token = text.find(kLastRead);
  if (token == std::string_view::npos) return std::string(CutAt(text, 2 * kExcerptBytes));
  std::string_view read = text.substr(token + kLastRead.size());
  if (!read.empty() && read.back() == '\'') read.remove_suffix(1);
  return std::string(CutAt(text.substr(0, token), 2 * kExcerptBytes)) + "; last read " +
         ShownText(read, kExcerptBytes / 2);
}

const Json* Find(const Json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

bool Unusable(std::string_view key, const Json& value, std::string_view wanted) {
  Log::Error("Record field \"" + std::string(key) + "\": " + Shown(value) + " is not " +
             std::string(wanted) + "; kept the old value");
  return false;
}

}  // namespace

Json JsonFloat(float value) {
  if (!std::isfinite(value)) return nullptr;
  // The double nearest the float's shortest decimal form, so that the JSON writer's shortest
  // double printing gives that same short text.
  double shortest = 0;
  ParseDecimal(ShortestText(value), shortest);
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

std::optional<Json> ParseJson(std::string_view text, std::string* why) {
  if (NestsDeeperThan(text, kJsonMaxDepth)) {
    if (why) *why = "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return Json::parse(text);
  } catch (const Json::exception& error) {
    if (why) *why = ParseErrorText(error.what());
    return std::nullopt;
  }
}

bool ReadField(const Json& obj, std::string_view key, int& out) {
  const Json* value = Find(obj, key);
  if (!value) return false;
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  if (value->is_number_unsigned()) {
    auto number = value->get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(kMax)) return Unusable(key, *value, kFieldKind<int>);
    out = static_cast<int>(number);
    return true;
  }
  if (value->is_number_integer()) {
    auto number = value->get<std::int64_t>();
    if (number < kMin || number > kMax) return Unusable(key, *value, kFieldKind<int>);
    out = static_cast<int>(number);
    return true;
  }
  if (value->is_number_float()) {
    double number = value->get<double>();
    if (std::trunc(number) != number || number < kMin || number > kMax) {
      return Unusable(key, *value, kFieldKind<int>);
    }
    out = static_cast<int>(number);
    return true;
  }
  return Unusable(key, *value, kFieldKind<int>);
}

bool ReadField(const Json& obj, std::string_view key, float& out) {
  const Json* value = Find(obj, key);
  if (!value) return false;
  if (!value->is_number()) return Unusable(key, *value, kFieldKind<float>);
  // Beyond the largest float a number rounds to infinity; the largest float's own short
  // text (3.4028235e+38) is just above it as a double and still rounds back to it.
  float number = static_cast<float>(value->get<double>());
  if (std::isinf(number)) return Unusable(key, *value, kFieldKind<float>);
  out = number;
  return true;
}

bool ReadField(const Json& obj, std::string_view key, bool& out) {
  const Json* value = Find(obj, key);
  if (!value) return false;
  if (!value->is_boolean()) return Unusable(key, *value, kFieldKind<bool>);
  out = value->get<bool>();
  return true;
}

bool ReadField(const Json& obj, std::string_view key, std::string& out) {
  const Json* value = Find(obj, key);
  if (!value) return false;
  if (!value->is_string()) return Unusable(key, *value, kFieldKind<std::string>);
  out = value->get<std::string>();
  return true;
}

bool ReadField(const Json& obj, std::string_view key, std::optional<Json>& out) {
  const Json* value = Find(obj, key);
  if (!value) return false;
  out = *value;
  return true;
}

}  // namespace engine
