#pragma once

#include <memory>
#include <string>

#include "engine/ads/ad_system.h"
#include "engine/audio/device.h"
#include "engine/audio/mixer.h"
#include "engine/core/world.h"
#include "engine/input/haptics.h"
#include "engine/input/input.h"
#include "engine/input/sdl_events.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/ui_system.h"

struct SDL_Window;

namespace engine {

struct EngineSettings {
  bool headless = false;
  int width = 540;
  int height = 960;
  std::string title{};              // the window's
  std::string spriteFolder{};       // empty: assetFolder + "/sprites"
  std::string assetFolder{};        // the application's sprites/ and fonts/
  std::string appName{};            // names the platform's per-user data folder (see DataFolder)
  std::string rasterCacheFolder{};  // keeps sprite rasters between runs; "" for none
  double warmSliceMs = 0;           // > 0: the warm-up made in slices this long, frame by frame
};

// The application's engine: owns the world and every system, and runs frames in one fixed
// order. Windowed it has an SDL window with an accelerated renderer and the audio device;
// headless it draws offscreen on demand and the frame loop pulls a silent audio device.
class Engine {
 public:
  explicit Engine(const EngineSettings& settings);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Opens the window (windowed) or the offscreen surface. False with an error line if it
  // cannot; the caller then stops.
  bool Start();

  World& GetWorld() { return world_; }
  Input& GetInput() { return input_; }
  UiSystem& GetUi() { return ui_; }
  Mixer& GetMixer() { return mixer_; }
  FrameRenderer* GetRenderer() { return renderer_.get(); }
  SpriteLibrary& GetSprites() { return sprites_; }
  bool Headless() const { return settings_.headless; }
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  // The game sees a screen of width x height from now on, whatever the window's: drawn at
  // that size and fitted into the window (headless: the offscreen frame takes that size).
  // 0 x 0 goes back to the window's own size (headless: the size it started with).
  void FitScreenTo(int width, int height);

  // Windowed: moves SDL's pending events into the input queue. Returns them translated, so
  // that a recorder can write them down.
  std::vector<InputEvent> PollWindowEvents();

  // One frame of unscaledDelta seconds, in this order:
  //   1. a pending scene load takes effect
  //   2. input is read and the application's lifecycle applied (the background pauses the
  //      audio, the foreground resumes it, low memory drops the renderer's caches), the ad
  //      SDK's clock and queued callbacks run, and the UI routes touches to its controls;
  //      while an ad covers the screen, behaviours see no input but the lifecycle
  //   3. components that have not started, start
  //   4. physics: fixed steps of 1/60 s on scaled time, each followed by its contacts
  //   5. every active component's per-frame call, in hierarchy order
  //   6. timed invocations, routines, delayed destructions and tweens on scaled time
  //   7. destructions marked during the frame are carried out
  //   8. the frame is drawn (when draw is true, and not in the background) and the audio
  //      clock advances
  // Destruction comes before drawing so that nothing destroyed this frame is ever shown.
  void RunFrame(float unscaledDelta, bool draw);
  // Builds the scene LoadScene asked for now rather than at the next frame's start (a page
  // builds its first scene in a task of its own); false when none is pending.
  bool ApplyPendingLoad();

  // Windowed: sleeps so that frames come at the target frame rate (vsync also paces).
  void WaitForNextFrame();

  // Whether each scene's pictures are made ahead (on by default; off, each is made when it is
  // first drawn): what the first frame shows in parallel, everything else the scene can show
  // before its second frame is drawn.
  void SetWarming(bool on) { warming_ = on; }

  // Draws the current state now, as a frame's drawing does (warming included).
  void DrawNow();

  // Draws the current state now (headless screenshots) and writes it as a PNG.
  bool Screenshot(const std::string& path);

 private:
  void StepPhysics();
  void ApplyLifecycle();
  // Draws the scene, warming it in its first two drawn frames.
  void DrawScene(Scene& scene);

  EngineSettings settings_;
  int width_;
  int height_;
  World world_;
  Input input_;
  FingerNumbers fingers_;  // SDL's fingers as the input numbers them
  UiSystem ui_;
  TweenRunner tweens_;
  Mixer mixer_;
  AdSystem ads_;
  Haptics haptics_;
  Input quietInput_;  // what behaviours see while an ad holds the input
  std::unique_ptr<AudioDevice> audio_;
  SpriteLibrary sprites_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<FrameRenderer> renderer_;
  float physicsAccumulator_ = 0;
  unsigned long long lastTicks_ = 0;
  bool sdlStarted_ = false;
  bool warming_ = true;
  bool fitted_ = false;            // FitScreenTo holds a size other than the window's
  unsigned long shownScene_ = 0;   // Scene::Serial of the last scene drawn
  unsigned long warmedScene_ = 0;  // Scene::Serial of the last scene wholly warmed
};

}  // namespace engine
