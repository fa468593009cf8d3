#pragma once

#include <SDL2/SDL.h>

#include <vector>

namespace engine {

// The outline of a rectangle with optionally rounded corners, convex, in canvas pixels
// (y down). angle turns it clockwise on screen about its centre, as SDL_RenderCopyEx does;
// radius rounds the corners (at most half the shorter side). Replaces the points in out.
void RectOutline(SDL_FPoint center, float width, float height, float angle, float radius,
                 std::vector<SDL_FPoint>& out);

}  // namespace engine
