/*
 * Runs an HTTP server on a thread of its own for as long as the object lives, so a test can script
 * replies and then inspect what was sent. Each handled request is copied into a list and passed to
 * the current answerer, whose result becomes the response. One mutex guards both the list and the
 * answerer, since requests arrive on the server's threads while the test reads or swaps them.
 */
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A daily board in the test's own process, on 127.0.0.1, that answers as the test says and
// keeps every request it was sent. Routes are answered at /v1/... and at /board/v1/....
class BoardServer {
 public:
  struct Seen {
    std::string method, path, body;
    httplib::Headers headers;
  };
  struct Answer {
    int status = 200;
    std::string body = "{}";
    // Left empty, no Retry-After header is sent.
    std::string retryAfter = "";
    std::string contentType = "application/json";
  };
  static Answer Bytes(std::string body) {
    return {200, std::move(body), "", "application/octet-stream"};
  }
  using Answerer = std::function<Answer(const Seen&)>;

  explicit BoardServer(Answerer answer) : answer_(std::move(answer)) {
    auto handle = [this](const httplib::Request& request, httplib::Response& response) {
      Seen seen{request.method, request.path, request.body, request.headers};
      Answer answer;
      {
        // The answerer runs under this lock, so calls to it never overlap; it must not call
        // Requests, Posts or SetAnswerer, which take the same non-recursive mutex.
        std::lock_guard lock(mutex_);
        seen_.push_back(seen);
        answer = answer_(seen);
      }
      response.status = answer.status;
      response.set_content(answer.body, answer.contentType.c_str());
      if (!answer.retryAfter.empty()) response.set_header("Retry-After", answer.retryAfter);
    };
    server_.Get(".*", handle);
    server_.Post(".*", handle);
    server_.Put(".*", handle);
    server_.Delete(".*", handle);
    // Binding before the thread starts means port_ is settled before Url can read it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~BoardServer() {
    // Stopping makes listen_after_bind return; without it the join would wait forever.
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& prefix = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + prefix;
  }
  std::vector<Seen> Requests() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  std::vector<Seen> Posts(const std::string& pathEnd = "/v1/runs") {
    std::vector<Seen> posts;
    for (const Seen& seen : Requests()) {
      // Matches by ending: "/board/v1/runs" (14 characters) is compared from position 6 with
      // "/v1/runs" (8).
      if (seen.method == "POST" && seen.path.size() >= pathEnd.size() &&
          seen.path.compare(seen.path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
        posts.push_back(seen);
    }
    return posts;
  }
  void SetAnswerer(Answerer answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
  }

 private:
  httplib::Server server_;
  std::mutex mutex_;
  Answerer answer_;
  std::vector<Seen> seen_;
  int port_ = 0;
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens: one the system hands out, let go unlistened, so
// that a connection is refused at once.
inline std::string UnansweredUrl() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and bind picks a free one, which getsockname then reads back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}
