/*
 * Carries board requests over HTTP on one worker thread, so that Send and Poll return without
 * waiting for the network. Send queues a job, the worker makes the exchange and queues the answer,
 * and a later Poll hands it to the job's callback on the thread that polls. The mutex guards both
 * queues and the stop flag; the in-flight count stays outside it, so Send, Poll and InFlight
 * belong on one thread.
 */
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "app/board/board_http.h"

namespace fruitbox {

namespace {

// Short limits: the player is never kept waiting on a board that is slow to answer, and a
// quitting game never waits long for its worker.
constexpr int kConnectSeconds = 3;
constexpr int kReadSeconds = 10;

class HttpTransport final : public BoardTransport {
 public:
  explicit HttpTransport(BoardUrl url) : url_(std::move(url)), worker_([this] { Work(); }) {}

  // The flag is set under the mutex so that the worker cannot miss it between its test and its
  // sleep. The join waits for an exchange under way; jobs left in either queue are dropped without
  // their callbacks.
  ~HttpTransport() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
  }

  void Send(BoardRequest request, Done done) override {
    {
      std::lock_guard lock(mutex_);
      todo_.push_back({std::move(request), std::move(done), {}});
    }
    ++inFlight_;
    wake_.notify_all();
  }

  void Poll() override {
    // Swapped out so that callbacks run without the mutex: one that calls Send would otherwise
    // lock it twice.
    std::deque<Job> done;
    {
      std::lock_guard lock(mutex_);
      done.swap(done_);
    }
    for (Job& job : done) {
      --inFlight_;
      job.done(job.response);
    }
  }

  int InFlight() const override { return inFlight_; }

 private:
  struct Job {
    BoardRequest request;
    Done done;
    BoardResponse response;
  };

  void Work() {
    httplib::Client client(url_.origin);
    client.set_connection_timeout(kConnectSeconds, 0);
    client.set_read_timeout(kReadSeconds, 0);
    client.set_write_timeout(kReadSeconds, 0);
    client.set_keep_alive(true);
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
        if (stopping_) return;
        job = std::move(todo_.front());
        todo_.pop_front();
      }
      job.response = Exchange(client, job.request);
      {
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(job));
      }
    }
  }

  BoardResponse Exchange(httplib::Client& client, const BoardRequest& request) {
    httplib::Headers headers;
    for (const auto& [name, value] : request.headers)
      headers.emplace(name, value);
    const std::string path = url_.prefix + request.path;
    const std::string type =
        request.contentType.empty() ? "application/octet-stream" : request.contentType;
    httplib::Result result = [&] {
      if (request.method == "POST") return client.Post(path, headers, request.body, type);
      if (request.method == "PUT") return client.Put(path, headers, request.body, type);
      if (request.method == "DELETE") return client.Delete(path, headers);
      return client.Get(path, headers);
    }();
    BoardResponse response;
    // No answer at all, such as a refused connection or a timeout, gives a default BoardResponse.
    if (!result) return response;
    response.status = result->status;
    response.body = result->body;
    if (result->has_header("Retry-After")) {
      const std::string after = result->get_header_value("Retry-After");
      int seconds = 0;
      for (char c : after) {
        // "120" gives 1, 12, 120; a date gives 0 at its first letter. The limit is tested before
        // each digit, so seconds stays at or below 864009 and cannot overflow.
        if (c < '0' || c > '9' || seconds > 86400) break;
        seconds = seconds * 10 + (c - '0');
      }
      response.retryAfter = seconds;
    }
    return response;
  }

  BoardUrl url_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> todo_;
  std::deque<Job> done_;
  bool stopping_ = false;
  int inFlight_ = 0;  // frame thread only
  // Declared last: members are built in this order, so the queues, mutex and flag exist before
  // Work starts.
  std::thread worker_;
};

}  // namespace

std::unique_ptr<BoardTransport> MakeBoardTransport(const BoardUrl& url) {
  return std::make_unique<HttpTransport>(url);
}

}  // namespace fruitbox
