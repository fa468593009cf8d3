#pragma once

#include <SDL2/SDL.h>

#include <string_view>

#include "engine/render/svg_document.h"

namespace engine {

// The SVG document rasterised at width x height pixels, stretched to that shape
// (SvgStretchedTo). A new straight-alpha surface, or nullptr with SDL's error set. Touches no
// shared state: several threads may rasterise at once, and the pixels do not depend on which
// thread made them.
SDL_Surface* RasteriseSvg(std::string_view svg, const SvgInfo& info, int width, int height);

}  // namespace engine
