/*
 * Copies SDL's preferred locale list into strings the caller owns, keeping SDL's order.
 */
#include "engine/io/locales.h"

#include <SDL.h>

namespace engine {

std::vector<std::string> PreferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  // An entry with a null language ends the array; SDL gives no count.
  for (const SDL_Locale* l = locales; l->language; ++l) {
    std::string name = l->language;
    if (l->country) name += std::string("_") + l->country;
    out.push_back(std::move(name));
  }
  SDL_free(locales);
  return out;
}

}  // namespace engine
