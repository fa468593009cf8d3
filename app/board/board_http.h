#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fruitbox {

// One request to the board, as the client makes it: path is from /v1/ on (what a signature
// covers); the transport puts the base URL's own path in front.
struct BoardRequest {
  std::string method;  // "GET", "POST", "PUT", "DELETE"
  std::string path;
  std::string body;
  std::string contentType;
  std::vector<std::pair<std::string, std::string>> headers;
};

struct BoardResponse {
  int status = 0;  // 0: no answer (no connection, a timeout)
  std::string body;
  int retryAfter = 0;  // seconds, from Retry-After
};

// How requests reach the board: off the frame thread (a worker with cpp-httplib on the
// desktop, the page's fetch in a browser). Answers are handed back in Poll, on the frame
// thread, in the order they came.
class BoardTransport {
 public:
  using Done = std::function<void(const BoardResponse&)>;
  virtual ~BoardTransport() = default;
  virtual void Send(BoardRequest request, Done done) = 0;
  virtual void Poll() = 0;
  // Requests sent and not yet handed back.
  virtual int InFlight() const = 0;
};

// A base URL taken apart: "http://127.0.0.1:8080/board" is origin "http://127.0.0.1:8080" and
// prefix "/board".
struct BoardUrl {
  std::string origin;
  std::string prefix;
};
// nullopt-like: origin "" when text is not an http:// or https:// URL with a host and at most a
// path (no query, fragment, user, space or control character).
BoardUrl ParseBoardUrl(const std::string& text);

// The platform's transport: on the desktop one worker thread with cpp-httplib
// (http_transport.cpp); in a browser the page's fetch (app/web/).
std::unique_ptr<BoardTransport> MakeBoardTransport(const BoardUrl& url);

}  // namespace fruitbox
