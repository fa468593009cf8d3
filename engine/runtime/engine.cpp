#include "engine/runtime/engine.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/sdl_events.h"
#include "engine/io/data_folder.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/runtime/scene_warmup.h"

namespace engine {

namespace {

// Physics steps per frame at most, so that a long stall cannot snowball into longer frames.
constexpr int kMaxPhysicsSteps = 5;
// The longest frame time a windowed frame simulates, for the same reason.
constexpr float kMaxWindowedDelta = 0.1f;

// How long a frame in the background waits; the game is paused and nothing is drawn.
constexpr Uint32 kBackgroundFrameMilliseconds = 100;

bool IsLifecycle(InputEvent::Type type) {
  using Type = InputEvent::Type;
  return type == Type::Background || type == Type::Foreground || type == Type::LowMemory ||
         type == Type::Terminate || type == Type::FocusLost || type == Type::FocusGained;
}

}  // namespace

Engine::Engine(const EngineSettings& settings)
    : settings_(settings), width_(settings.width), height_(settings.height) {
  if (!settings.spriteFolder.empty()) {
    sprites_.SetFolder(settings.spriteFolder);
  } else if (!settings.assetFolder.empty()) {
    sprites_.SetFolder(settings.assetFolder + "/sprites");
  }
  if (!settings.appName.empty()) SetApplicationName(settings.appName);
  world_.Provide<Input>(&input_);
  world_.Provide<UiSystem>(&ui_);
  world_.Provide<TweenRunner>(&tweens_);
  world_.Provide<Mixer>(&mixer_);
  world_.Provide<SpriteLibrary>(&sprites_);
  world_.Provide<AdSystem>(&ads_);
  world_.Provide<Haptics>(&haptics_);
  ui_.SetWorldToScreen([this](Vec2 world) {
    Scene* scene = world_.ActiveScene();
    Camera* camera = scene ? Camera::FindActive(*scene) : nullptr;
    return camera ? camera->WorldToScreen(world, width_, height_) : world;
  });
}

Engine::~Engine() {
  // The scene's components hold sources on the mixer and textures of the renderer.
  world_.UnloadScene();
  audio_.reset();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

bool Engine::Start() {
  Uint32 systems = settings_.headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS);
  // On a phone the main loop keeps running in the background (without drawing), so that the
  // lifecycle events reach the game on its own thread in the frame they happen.
  SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
  if (SDL_Init(systems) != 0) {
    Log::Error(std::string("Cannot start SDL: ") + SDL_GetError());
    return false;
  }
  sdlStarted_ = true;
  if (settings_.headless) {
    renderer_ = FrameRenderer::CreateOffscreen(width_, height_);
    audio_ = std::make_unique<AudioDevice>(mixer_, AudioDevice::Mode::Headless);
  } else {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __ANDROID__
    flags |= SDL_WINDOW_FULLSCREEN;  // a phone's whole screen; the size comes from the renderer
#endif
#ifdef __EMSCRIPTEN__
    // The page made the drawing context already (opaque, no depth): a window made for it at
    // once is not made again for the renderer, and the canvas's buffer is sized only once.
    flags |= SDL_WINDOW_OPENGL;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
    window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width_, height_, flags);
    if (!window_) {
      Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
      return false;
    }
    renderer_ = FrameRenderer::CreateForWindow(window_);
    audio_ = std::make_unique<AudioDevice>(mixer_, AudioDevice::Mode::Windowed);
    // A phone's vibrator or a game pad's rumble; a platform may install its own instead.
    haptics_.Install(OpenSdlRumble());
    lastTicks_ = SDL_GetPerformanceCounter();
  }
  if (!renderer_) return false;
  if (!settings_.assetFolder.empty()) renderer_->SetFontFolder(settings_.assetFolder + "/fonts");
  if (!settings_.rasterCacheFolder.empty()) renderer_->SetDiskCache(settings_.rasterCacheFolder);
  renderer_->SetWarmSlice(settings_.warmSliceMs);
  width_ = renderer_->Width();
  height_ = renderer_->Height();
  world_.Provide<FrameRenderer>(renderer_.get());
  return true;
}

void Engine::FitScreenTo(int width, int height) {
  if (!renderer_) return;
  fitted_ = width > 0 && height > 0;
  if (!fitted_ && settings_.headless) {
    width = settings_.width;
    height = settings_.height;
  }
  renderer_->Resize(width, height);
  width_ = renderer_->Width();
  height_ = renderer_->Height();
}

std::vector<InputEvent> Engine::PollWindowEvents() {
  std::vector<InputEvent> events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      if (renderer_) {
        width_ = renderer_->Width();
        height_ = renderer_->Height();
      }
    }
    int w = width_;
    int h = height_;
    // A fitted screen's events come in its own pixels already (SDL maps them).
    if (window_ && !fitted_) SDL_GetWindowSize(window_, &w, &h);
    if (auto translated = TranslateSdlEvent(event, w, h, fingers_)) {
      // Window coordinates to drawing pixels (they differ on high-density screens).
      if (translated->type == InputEvent::Type::Touch && w > 0 && h > 0) {
        translated->position.x *= static_cast<float>(width_) / static_cast<float>(w);
        translated->position.y *= static_cast<float>(height_) / static_cast<float>(h);
      }
      if (translated->type == InputEvent::Type::Quit) world_.Quit();
      events.push_back(*translated);
      input_.Push(*translated);
    }
  }
  return events;
}

void Engine::StepPhysics() {
  Scene* scene = world_.ActiveScene();
  if (!scene) return;
  PhysicsWorld* physics = scene->FindService<PhysicsWorld>();
  if (!physics) return;
  physicsAccumulator_ += world_.GetTime().DeltaTime();
  int steps = 0;
  // The slack keeps a frame of exactly 1/60 s from sometimes taking no step at all.
  while (physicsAccumulator_ + 1e-6f >= Time::kFixedStep && steps < kMaxPhysicsSteps) {
    physics->Step(Time::kFixedStep);
    physicsAccumulator_ -= Time::kFixedStep;
    ++steps;
    if (world_.ActiveScene() != scene) return;
  }
  if (steps == kMaxPhysicsSteps) physicsAccumulator_ = 0;
}

bool Engine::ApplyPendingLoad() {
  if (!world_.ApplyPendingLoad()) return false;
  physicsAccumulator_ = 0;
  return true;
}

void Engine::RunFrame(float unscaledDelta, bool draw) {
  Uint64 now = SDL_GetPerformanceCounter();
  if (unscaledDelta <= 0) {
    // Windowed: the real time since the previous frame.
    unscaledDelta = static_cast<float>(static_cast<double>(now - lastTicks_) /
                                       static_cast<double>(SDL_GetPerformanceFrequency()));
    unscaledDelta = std::clamp(unscaledDelta, 0.0f, kMaxWindowedDelta);
  }
  lastTicks_ = now;

  // 1. A pending scene load.
  ApplyPendingLoad();
  Time& time = world_.GetTime();
  time.BeginFrame(unscaledDelta);
  mixer_.SetFrame(static_cast<int>(time.Frame()));
  Scene* scene = world_.ActiveScene();
  // 2. Input, the ad SDK, and the UI's routing of touches to its controls. A showing ad takes
  // every key and touch: past the UI (which routes them to the ad's controls) behaviours see
  // a quiet input. Asked before the UI, so that the tap that closes the ad is the ad's too.
  input_.BeginFrame(width_, height_, unscaledDelta);
  if (input_.QuitRequested()) world_.Quit();
  ApplyLifecycle();
  if (!scene) return;
  ads_.Update(time.UnscaledElapsed());
  const bool adHoldsInput = ads_.HoldsInput();
  ui_.Update(*scene);
  if (adHoldsInput) {
    // Behaviours still hear the application's lifecycle under an ad.
    for (const InputEvent& event : input_.AppliedEvents()) {
      if (IsLifecycle(event.type)) quietInput_.Push(event);
    }
    quietInput_.BeginFrame(width_, height_, unscaledDelta);
    world_.Provide<Input>(&quietInput_);
  }
  // 3. Starts. 4. Physics. 5. Per-frame calls.
  scene->StartPending();
  StepPhysics();
  scene->CallFrame();
  // 6. Timers and tweens on scaled time.
  scene->AdvanceTimers();
  tweens_.Advance(time.DeltaTime());
  // 7. Destructions.
  scene->FlushDestroyed();
  // 8. Drawing, and the audio clock. A phone in the background has no surface to draw on.
  if (draw && renderer_ && !input_.InBackground()) DrawScene(*scene);
  if (audio_) audio_->PullFrame(unscaledDelta);
  world_.Provide<Input>(&input_);
}

void Engine::ApplyLifecycle() {
  // Behaviours see the same frame's events through Input (a playing run pauses); the
  // records need nothing here, since every change is already on disk when it is made.
  if (input_.EnteredBackground()) mixer_.SetPaused(true);
  if (input_.EnteredForeground()) mixer_.SetPaused(false);
  if (input_.LowMemory() && renderer_) {
    renderer_->DropCaches();
    // The next drawn frame makes only what it shows; the one after warms the scene again.
    shownScene_ = warmedScene_ = 0;
  }
}

void Engine::WaitForNextFrame() {
  if (input_.InBackground()) {
    SDL_Delay(kBackgroundFrameMilliseconds);  // nothing to show: spare the battery
    return;
  }
  int fps = world_.GetTime().TargetFrameRate();
  if (fps <= 0) return;
  double frame = 1.0 / fps;
  double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastTicks_) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
  if (elapsed < frame) SDL_Delay(static_cast<Uint32>((frame - elapsed) * 1000.0));
}

bool Engine::Screenshot(const std::string& path) {
  if (!renderer_) return false;
  DrawNow();
  return renderer_->SaveScreenshot(path);
}

void Engine::DrawNow() {
  if (Scene* scene = world_.ActiveScene(); scene && renderer_) DrawScene(*scene);
}

void Engine::DrawScene(Scene& scene) {
  // The first frame makes only what it shows (every frame rasterises what it misses in
  // parallel) and is shown as soon as it can be; the next one, before any input of the
  // player can have opened anything, makes everything else the scene can show.
  if (warming_ && scene.Serial() != shownScene_) {
    shownScene_ = scene.Serial();
  } else if (warming_ && scene.Serial() != warmedScene_) {
    warmedScene_ = scene.Serial();
    WarmScene(*renderer_, scene);
  }
  renderer_->Draw(scene);
}

}  // namespace engine
