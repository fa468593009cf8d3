#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {

class SceneObject;

// The hook calls shared by scenes and objects, each behind the guard. Internal to core.
class Lifecycle {
 public:
  static void Create(Component& c);
  static void Enable(Component& c);
  // stopRoutines: the object left the hierarchy's active part or is being destroyed.
  static void Disable(Component& c, bool stopRoutines);
  static void Destroy(Component& c);

  // A subtree became active: OnCreate on every active part not yet created, then OnEnable.
  static void ActivateTree(SceneObject& root);
  // The same over components already collected (several trees at once): every OnCreate
  // before the first OnEnable. A part an earlier OnCreate deactivated waits for activation.
  static void CreateAndEnable(const std::vector<Ref<Component>>& components);
  // A subtree became inactive: OnDisable on every enabled component.
  static void DeactivateTree(SceneObject& root);
  // A subtree is being destroyed: OnDisable on all, then OnDestroy on all.
  static void DestroyTree(SceneObject& root);

  static void CollectActive(SceneObject& root, std::vector<Ref<Component>>& out);
  static void CollectAll(SceneObject& root, std::vector<Ref<Component>>& out);
  // The active, enabled components of an active subtree that have (or have not) started;
  // the started ones only if they have a per-frame call.
  static void CollectRunnable(SceneObject& root, std::vector<Ref<Component>>& out, bool started);

  // "GameManager.OnStart" for error lines.
  static std::string Where(const Component& c, const char* hook);
};

}  // namespace engine
