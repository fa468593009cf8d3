/*
 * Finds the svg root tag by scanning the text, without an XML parser, reads the drawing's size
 * from it and rewrites that one tag. ReadSvgInfo records the tag's offsets beside the view box,
 * and SvgStretchedTo cuts the text at those offsets, so it must be given the same text the info
 * was read from. Both split the tag with ParseAttributes, whose results are views into that text
 * and stay valid only as long as it does.
 */
#include "engine/render/svg_document.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

struct Attribute {
  std::string_view name;
  std::string_view value;
  std::string_view whole;  // name="value", for copying unchanged
};

bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The attributes of one tag's text between "<svg" and its '>'.
std::vector<Attribute> ParseAttributes(std::string_view tag) {
  std::vector<Attribute> out;
  size_t i = 0;
  while (i < tag.size()) {
    while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == '/'))
      ++i;
    const size_t nameBegin = i;
    while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '=' && tag[i] != '/')
      ++i;
    // An empty name means the end of the text or a stray '='; without this exit the loop would
    // stay at the same place forever.
    if (i == nameBegin) break;
    Attribute attribute;
    attribute.name = tag.substr(nameBegin, i - nameBegin);
    while (i < tag.size() && IsSpace(tag[i]))
      ++i;
    if (i < tag.size() && tag[i] == '=') {
      ++i;
      while (i < tag.size() && IsSpace(tag[i]))
        ++i;
      if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
        const char quote = tag[i++];
        const size_t valueBegin = i;
        while (i < tag.size() && tag[i] != quote)
          ++i;
        attribute.value = tag.substr(valueBegin, i - valueBegin);
        if (i < tag.size()) ++i;
      }
    }
    attribute.whole = tag.substr(nameBegin, i - nameBegin);
    out.push_back(attribute);
  }
  return out;
}

// Leading number of a length such as "100", "100px" or "12.5"; 0 when there is none.
float ParseLength(std::string_view text) {
  std::string copy(text);
  return std::strtof(copy.c_str(), nullptr);
}

// Commas become spaces because strtof skips leading whitespace but not commas: "0,0,24,24" is read
// as "0 0 24 24". False when fewer than four numbers are found, with out perhaps partly written;
// text after the fourth is ignored.
bool ParseViewBox(std::string_view text, float out[4]) {
  std::string copy(text);
  for (char& c : copy) {
    if (c == ',') c = ' ';
  }
  const char* p = copy.c_str();
  for (int k = 0; k < 4; ++k) {
    char* end = nullptr;
    out[k] = std::strtof(p, &end);
    if (end == p) return false;
    p = end;
  }
  return true;
}

// Finds "<svg" followed by a space or '>' outside comments and declarations.
bool FindRoot(std::string_view svg, size_t& begin, size_t& end) {
  size_t i = 0;
  while ((i = svg.find('<', i)) != std::string_view::npos) {
    if (svg.substr(i, 4) == "<!--") {
      i = svg.find("-->", i);
      if (i == std::string_view::npos) return false;
      // The search resumes at the comment's end, so a root tag quoted inside it is never matched.
      continue;
    }
    // The character after the name is checked so that a longer name starting with "svg" does not
    // match.
    if (svg.substr(i, 4) == "<svg" && i + 4 < svg.size() &&
        (IsSpace(svg[i + 4]) || svg[i + 4] == '>')) {
      const size_t close = svg.find('>', i);
      if (close == std::string_view::npos) return false;
      begin = i;
      end = close + 1;
      return true;
    }
    ++i;
  }
  return false;
}

}  // namespace

std::optional<SvgInfo> ReadSvgInfo(std::string_view svg, std::string* why) {
  SvgInfo info;
  if (!FindRoot(svg, info.rootBegin, info.rootEnd)) {
    if (why) *why = "no <svg> root element";
    return std::nullopt;
  }
  // Skips the four characters of "<svg" and drops the '>': a tag at 0 to 11 gives the 6 characters
  // from offset 4.
  const std::string_view tag =
      svg.substr(info.rootBegin + 4, info.rootEnd - 1 - info.rootBegin - 4);
  float width = 0;
  float height = 0;
  bool hasViewBox = false;
  for (const Attribute& a : ParseAttributes(tag)) {
    if (a.name == "viewBox") {
      float box[4];
      // A view box without a positive width and height counts as absent, which leaves the choice
      // to the width and height attributes.
      if (ParseViewBox(a.value, box) && box[2] > 0 && box[3] > 0) {
        info.viewX = box[0];
        info.viewY = box[1];
        info.viewWidth = box[2];
        info.viewHeight = box[3];
        hasViewBox = true;
      }
    } else if (a.name == "width") {
      width = ParseLength(a.value);
    } else if (a.name == "height") {
      height = ParseLength(a.value);
    }
  }
  if (!hasViewBox) {
    if (width <= 0 || height <= 0) {
      if (why) *why = "the root element has neither a viewBox nor a width and height";
      return std::nullopt;
    }
    // The origin stays at 0, 0, so width="100px" and height="50" give the view box 0 0 100 50.
    info.viewWidth = width;
    info.viewHeight = height;
  }
  return info;
}

std::string SvgStretchedTo(std::string_view svg, const SvgInfo& info, int width, int height) {
  const std::string_view tag =
      svg.substr(info.rootBegin + 4, info.rootEnd - 1 - info.rootBegin - 4);
  // ParseAttributes skips slashes, so the closing one is noted here and written back at the end.
  const bool selfClosing = !tag.empty() && tag.back() == '/';
  std::string out;
  out.reserve(svg.size() + 96);
  out.append(svg.substr(0, info.rootBegin));
  out += "<svg";
  for (const Attribute& a : ParseAttributes(tag)) {
    // These four are written anew below; keeping the old ones would repeat an attribute, which XML
    // forbids.
    if (a.name == "width" || a.name == "height" || a.name == "viewBox" ||
        a.name == "preserveAspectRatio") {
      continue;
    }
    out += ' ';
    out.append(a.whole);
  }
  out += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" viewBox=\"" + std::to_string(info.viewX) + ' ' + std::to_string(info.viewY) + ' ' +
         std::to_string(info.viewWidth) + ' ' + std::to_string(info.viewHeight) +
         "\" preserveAspectRatio=\"none\"";
  out += selfClosing ? "/>" : ">";
  out.append(svg.substr(info.rootEnd));
  return out;
}

}  // namespace engine
