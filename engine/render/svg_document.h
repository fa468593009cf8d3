#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the renderer needs from an SVG file's root element: its view box (the drawing's
// own coordinates) and where the root tag sits in the text.
struct SvgInfo {
  float viewX = 0;
  float viewY = 0;
  float viewWidth = 0;   // > 0
  float viewHeight = 0;  // > 0
  size_t rootBegin = 0;  // offset of "<svg"
  size_t rootEnd = 0;    // offset just past the root tag's '>'
};

// Reads the root <svg> element: the viewBox, or else its width and height. nullopt when
// the text has no root element or no usable size; *why says which.
std::optional<SvgInfo> ReadSvgInfo(std::string_view svg, std::string* why = nullptr);

// The same document with its root set to width x height pixels and its view box stretched
// to fill them exactly (preserveAspectRatio="none"), so that a picture drawn at another
// aspect than its own is rasterised at that shape instead of being scaled afterwards.
std::string SvgStretchedTo(std::string_view svg, const SvgInfo& info, int width, int height);

}  // namespace engine
