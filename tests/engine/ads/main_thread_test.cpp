/*
 * Checks how callbacks from foreign threads reach the main thread. A queue runs a callback at once
 * when called on its own thread and otherwise keeps it until Drain, and the ad system does that
 * draining in Update. The tests join their worker before they look at the results, so the order of
 * events is fixed and the shared variables are not raced for.
 */
#include "engine/ads/main_thread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_system.h"
#include "engine/core/log.h"

namespace {

TEST(MainThreadQueue, RunsAtOnceOnTheMainThreadAndQueuesFromOthers) {
  engine::MainThreadQueue queue;
  std::vector<std::string> ran;
  queue.Run([&] { ran.push_back("main"); });
  EXPECT_EQ(ran, std::vector<std::string>{"main"});

  int32_t workerId = 0;
  std::thread worker([&] {
    workerId = engine::CurrentThreadId();
    // The thread id is read when the callback runs, not when it is queued. After Drain the text
    // therefore holds the main thread's id, which proves where it ran.
    queue.Run([&] { ran.push_back("first " + std::to_string(engine::CurrentThreadId())); });
    queue.Run([&] { ran.push_back("second"); });
  });
  worker.join();
  EXPECT_NE(workerId, queue.MainThreadId());
  EXPECT_EQ(queue.Pending(), 2);
  EXPECT_EQ(ran.size(), 1u);

  queue.Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"main", "first " + std::to_string(queue.MainThreadId()),
                                           "second"}));
  EXPECT_EQ(queue.Pending(), 0);
}

// The callbacks are queued from a worker because on the main thread they would run inside Run
// itself. The first one throws during Drain, which must log it and carry on to the second.
TEST(MainThreadQueue, AFailingCallbackIsOneErrorLineAndTheRestStillRun) {
  engine::MemorySink sink;
  engine::MainThreadQueue queue;
  bool after = false;
  std::thread worker([&] {
    queue.Run([] { throw std::runtime_error("boom"); });
    queue.Run([&] { after = true; });
  });
  worker.join();
  queue.Drain();
  EXPECT_TRUE(after);
  EXPECT_EQ(sink.CountErrors(), 1);
}

// An SDK whose own worker thread reports back, as a network SDK would.
class WorkerSdk : public engine::AdSdk {
 public:
  void Init(const engine::AdConfig&, std::shared_ptr<engine::PrivacyController>) override {
    // The thread is joined before Init returns, so the callback has been handed over by then but
    // has not run. Deliver is called on the worker, and the inner lambda notes the thread that
    // finally runs it.
    std::thread([this] { Deliver([this] { initialized = engine::CurrentThreadId(); }); }).join();
  }
  void RequestPermissionIfNecessary() override {}
  bool IsInitialized() const override { return initialized != 0; }
  std::shared_ptr<engine::RewardVideoAd> CreateRewardVideoAd(
      const engine::RewardRequest&) override {
    return nullptr;
  }
  void Advance(double now) override { advancedTo = now; }

  // Zero means that the callback has not run yet; IsInitialized relies on this.
  int32_t initialized = 0;  // the thread the callback ran on
  double advancedTo = 0;
};

TEST(AdSystem, BringsAnInstalledSdksCallbacksToTheMainThreadOnUpdate) {
  engine::AdSystem ads;
  auto owned = std::make_unique<WorkerSdk>();
  // Taken before the pointer is moved into the ad system, which owns the SDK from then on.
  WorkerSdk& sdk = *owned;
  ads.Install(std::move(owned));
  sdk.Init({}, nullptr);
  EXPECT_FALSE(sdk.IsInitialized());
  // One Update both runs the waiting callback and passes the time on to the SDK.
  ads.Update(2.5);
  EXPECT_EQ(sdk.initialized, ads.Queue().MainThreadId());
  EXPECT_DOUBLE_EQ(sdk.advancedTo, 2.5);
  EXPECT_FALSE(ads.HoldsInput());
}

}  // namespace
