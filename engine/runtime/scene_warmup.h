#pragma once

namespace engine {

class FrameRenderer;
class Scene;

// Makes ahead every picture the scene can show: those of all its objects, shown or not, and
// those of the templates on its TemplateShelf, built for the look only (no hook of theirs
// runs) and dressed as shelved, as roots, and the UI ones under a screen canvas of the
// window's size. A dressing that fails is one error line; the rest is warmed all the same.
void WarmScene(FrameRenderer& renderer, Scene& scene);

}  // namespace engine
