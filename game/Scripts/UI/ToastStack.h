#pragma once

#include "engine/core/behaviour.h"

// Keeps the toasts under its object in one place however many are shown: the newest on top
// at the object's centre, each older one peeking out above it by a step, up to a few steps
// (older ones hide behind those). So the stack never grows over what lies around it.
class ToastStack : public engine::Behaviour {
 public:
  float step = 12;  // canvas units an older toast peeks out above the next newer one
  int peeks = 3;    // how many older toasts peek out at most

 protected:
  void OnFrame() override;
};
