/*
 * Stretches the document's root first, then has SDL_image rasterise the result from memory.
 */
#include "engine/render/svg_raster.h"

#include <SDL2/SDL_image.h>

#include <string>

namespace engine {

SDL_Surface* RasteriseSvg(std::string_view svg, const SvgInfo& info, int width, int height) {
  const std::string sized = SvgStretchedTo(svg, info, width, height);
  // The stream reads the string in place, so sized must outlive it.
  SDL_RWops* stream = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  if (!stream) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, width, height);
  SDL_RWclose(stream);
  return surface;
}

}  // namespace engine
