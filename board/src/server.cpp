/*
 * Maps HTTP requests onto Board calls and Board replies onto JSON responses. The constructor sets
 * the library's limits and registers the routes, after which Bind must succeed before Serve is
 * called. A write is first checked for a device signature, and where the path names a device, for
 * being signed by that same device; reads need no signature. Handlers run on a pool of threads and
 * share the one Board, the options and the address hasher. Errors that a handler does not word
 * itself get a JSON body from the error and exception handlers.
 */
#include "board/src/server.h"

#include <httplib.h>

#include <cstdio>
#include <ctime>

#include "app/board/device_key.h"
#include "board/src/replay.h"

namespace board {

namespace {

constexpr size_t kMaxSubmission = 256 * 1024;
constexpr size_t kMaxJsonBody = 4096;

// Every route is also under /board, where a web page on the same origin finds it.
std::string Route(const std::string& tail) {
  // Group 1 is the path without /board, so a signature covers the same text under either prefix:
  // /board/v1/runs yields /v1/runs. A route's own captures therefore start at matches[2].
  return "(?:/board)?(/v1/" + tail + ")";
}

// Checks the shape only: 2023-02-30 matches here and is turned away later by IsDay.
const char* kDay = R"(([0-9]{4}-[0-9]{2}-[0-9]{2}))";
const char* kKey = "([0-9a-f]{64})";
const char* kRun = "([0-9a-f]{24})";
const char* kCode = "([0-9A-Za-z]{8})";

void Send(httplib::Response& res, const Reply& reply) {
  res.status = reply.status;
  if (reply.retryAfter > 0) res.set_header("Retry-After", std::to_string(reply.retryAfter));
  res.set_content(reply.body.dump(), "application/json");
}

// Changes ASCII letters only, whatever the locale.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The device key that signed this request, or an error to send.
std::optional<std::string> SignedBy(const httplib::Request& req, const std::string& path,
                                    int clockSkew, Reply& error) {
  std::string key = req.get_header_value("Fruitbox-Key");
  std::string time = req.get_header_value("Fruitbox-Time");
  std::string sig = req.get_header_value("Fruitbox-Signature");
  std::optional<std::string> rawKey = FromHex(key, 32);
  std::optional<std::string> rawSig = FromHex(sig, 64);
  // Twelve digits at most, and nothing but digits, so stoll below can neither throw nor overflow.
  if (!rawKey || !rawSig || time.empty() || time.size() > 12 ||
      time.find_first_not_of("0123456789") != std::string::npos) {
    error = Error(401, "a write needs the Fruitbox-Key, -Time and -Signature headers");
    return std::nullopt;
  }
  int64_t then = std::stoll(time), now = ::time(nullptr);
  // The window is open on both sides: with a skew of 600 and a clock at 10000, times from 9400 to
  // 10600 pass.
  if (then < now - clockSkew || then > now + clockSkew) {
    error = Error(401, "the request's time is more than " + std::to_string(clockSkew) +
                           " seconds from the board's clock");
    return std::nullopt;
  }
  // Method, path, time and body all go into the signed text, so a signature made for one request
  // does not fit another that differs in any of them. The time goes in as the header spelled it,
  // not as the parsed number.
  if (!SignatureHolds(*rawKey, *rawSig, SignedText(req.method, path, time, req.body))) {
    error = Error(401, "the signature does not hold");
    return std::nullopt;
  }
  return key;
}

// Gives nullopt alike for a body over 4096 bytes, malformed JSON, a missing field and a field that
// is not a string; the caller answers them all with one 400.
std::optional<std::string> JsonString(const std::string& body, const char* field) {
  if (body.size() > kMaxJsonBody) return std::nullopt;
  // The false turns exceptions off: bad input comes back as a discarded value, which is_object
  // then rejects.
  Json json = Json::parse(body, nullptr, false);
  if (!json.is_object() || !json.contains(field) || !json[field].is_string()) return std::nullopt;
  return json[field].get<std::string>();
}

}  // namespace

Server::Server(Board& board, ServerOptions options)
    : board_(board),
      options_(std::move(options)),
      addresses_(options_.addressKeyFile),
      http_(std::make_unique<httplib::Server>()) {
  int threads = options_.threads;
  // The count is captured by value, as the library calls this factory later, when it starts
  // listening. The library owns the pool it returns.
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http_->set_payload_max_length(kMaxSubmission);
  http_->set_read_timeout(10);
  http_->set_write_timeout(10);
  http_->set_keep_alive_max_count(100);
  // An answer's headers and body go in separate writes: without this each waits out the
  // client's delayed acknowledgement (some 40 ms).
  http_->set_tcp_nodelay(true);
  Routes();
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the complete
// type to delete it.
Server::~Server() = default;

int Server::Bind() {
  // Both branches return -1 when the bind fails.
  if (options_.port == 0) return http_->bind_to_any_port(options_.host);
  return http_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
}

void Server::Serve() {
  http_->listen_after_bind();
}
void Server::Stop() {
  http_->stop();
}

void Server::Routes() {
  httplib::Server& s = *http_;
  // Mounting fails when the folder does not exist, so a wrong webDir stops the constructor rather
  // than leaving a server without its pages.
  if (!options_.webDir.empty() && !s.set_mount_point("/", options_.webDir))
    throw std::runtime_error("no folder " + options_.webDir + " to serve");

  // Every error has a JSON body with one line, the library's own (404, 413, 400) too.
  s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // The library also comes here for error replies a handler wrote itself, such as a 422 with its
    // reason; those keep their body.
    if (!res.body.empty()) return;
    std::string why = res.status == 413 ? "the body is larger than 256 KiB"
                      : res.status == 404
                          ? "no such route"
                          : "the request was refused (" + std::to_string(res.status) + ")";
    res.set_content(Json{{"error", why}}.dump(), "application/json");
  });
  s.set_exception_handler(
      [](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown";
        try {
          std::rethrow_exception(ep);
        } catch (const std::exception& e) {
          what = e.what();
        } catch (...) {
        }
        // The exception's text goes to the log only; the client gets a general line with the 500.
        std::fprintf(stderr, "fruitbox-board: %s %s: %s\n", req.method.c_str(), req.path.c_str(),
                     what.c_str());
        res.status = 500;
        res.set_content(Json{{"error", "the board failed; try again later"}}.dump(),
                        "application/json");
      });

  auto address = [this](const httplib::Request& req) {
    std::string from = req.remote_addr;
    if (options_.behindProxy && req.has_header("X-Forwarded-For")) {
      std::string forwarded = req.get_header_value("X-Forwarded-For");
      // Each proxy appends the address it saw, so the last entry comes from the nearest one: of
      // "a, b" this takes "b". Earlier entries are whatever the client sent.
      size_t comma = forwarded.rfind(',');
      from = forwarded.substr(comma == std::string::npos ? 0 : comma + 1);
      from.erase(0, from.find_first_not_of(' '));
    }
    return from;
  };
  // A signed write: the handler gets the device key, or the request is answered here.
  auto signedWrite = [this](const httplib::Request& req, httplib::Response& res,
                            std::optional<std::string> pathKey) -> std::optional<std::string> {
    Reply error;
    std::optional<std::string> key = SignedBy(req, req.matches[1], options_.clockSkew, error);
    if (!key) {
      Send(res, error);
      return std::nullopt;
    }
    // pathKey is empty for posted runs, whose path names no device.
    if (pathKey && *pathKey != *key) {
      Send(res, Error(403, "signed by another device than the path names"));
      return std::nullopt;
    }
    return key;
  };
  auto day = [](const httplib::Request& req, httplib::Response& res) -> std::optional<std::string> {
    std::string d = req.matches[2];
    if (IsDay(d)) return d;
    Send(res, Error(400, d + " is not a day"));
    return std::nullopt;
  };

  // The helper lambdas are captured by copy, since they are locals of Routes and the handlers
  // outlive it. The time is read once, so the address hash's day, the rate window and the
  // submission all agree, even across midnight.
  s.Post(Route("runs"), [=, this](const httplib::Request& req, httplib::Response& res) {
    int64_t now = time(nullptr);
    if (req.body.size() > kMaxSubmission)
      return Send(res, Error(413, "the body is larger than 256 KiB"));
    // Counted before the signature, so that a flood of unsigned posts is limited too.
    if (int wait = board_.Allow("a:" + addresses_.Hash(UtcDay(now), address(req)),
                                board_.rules().addressPerHour, now)) {
      Reply r = Error(429, "too many submissions from this address; try again later");
      r.retryAfter = wait;
      return Send(res, r);
    }
    // On nullopt the response is already filled in, so the handler must return without sending
    // again.
    std::optional<std::string> key = signedWrite(req, res, std::nullopt);
    if (!key) return;
    Send(res, board_.Submit(*key, req.body, now));
  });
  s.Get(Route(std::string("runs/") + kRun),
        [this](const httplib::Request& req, httplib::Response& res) {
          Send(res, board_.Run(req.matches[2]));
        });
  s.Get(Route(std::string("runs/") + kRun + "/replay"),
        [this](const httplib::Request& req, httplib::Response& res) {
          std::optional<std::string> bytes = board_.Replay(req.matches[2]);
          // A queued or refused run gets the same 404 as an unknown id.
          if (!bytes) return Send(res, Error(404, "no verified run " + req.matches[2].str()));
          res.set_content(*bytes, "application/octet-stream");
        });
  s.Get(Route(std::string("daily/") + kDay + "/top"),
        [=, this](const httplib::Request& req, httplib::Response& res) {
          if (auto d = day(req, res)) Send(res, board_.Top(*d));
        });
  s.Get(Route(std::string("daily/") + kDay + "/players/" + kKey),
        [=, this](const httplib::Request& req, httplib::Response& res) {
          if (auto d = day(req, res)) Send(res, board_.PlayerRank(*d, req.matches[3]));
        });
  s.Get(Route(std::string("daily/") + kDay + "/friends/" + kKey),
        [=, this](const httplib::Request& req, httplib::Response& res) {
          if (auto d = day(req, res)) Send(res, board_.Friends(*d, req.matches[3]));
        });
  s.Get(Route(std::string("players/") + kKey),
        [this](const httplib::Request& req, httplib::Response& res) {
          Send(res, board_.Player(req.matches[2]));
        });
  s.Put(Route(std::string("players/") + kKey),
        [=, this](const httplib::Request& req, httplib::Response& res) {
          std::optional<std::string> key = signedWrite(req, res, req.matches[2].str());
          if (!key) return;
          std::optional<std::string> name = JsonString(req.body, "nickname");
          if (!name) return Send(res, Error(400, R"(the body is not {"nickname": "..."})"));
          Send(res, board_.SetNickname(*key, *name, time(nullptr)));
        });
  s.Delete(Route(std::string("players/") + kKey),
           [=, this](const httplib::Request& req, httplib::Response& res) {
             std::optional<std::string> key = signedWrite(req, res, req.matches[2].str());
             if (key) Send(res, board_.DeletePlayer(*key));
           });
  s.Post(Route(std::string("players/") + kKey + "/friends"),
         [=, this](const httplib::Request& req, httplib::Response& res) {
           std::optional<std::string> key = signedWrite(req, res, req.matches[2].str());
           if (!key) return;
           std::optional<std::string> code = JsonString(req.body, "code");
           if (!code) return Send(res, Error(400, R"(the body is not {"code": "..."})"));
           // Raised to upper case before the form check and the lookup, so a code typed in lower
           // case is the same code. A malformed one gets a 404 without touching the database.
           std::string c = Upper(*code);
           if (!fruitbox::IsFriendCodeForm(c))
             return Send(res, Error(404, "no player has that code"));
           Send(res, board_.AddFriend(*key, c, time(nullptr)));
         });
  s.Delete(Route(std::string("players/") + kKey + "/friends/" + kCode),
           [=, this](const httplib::Request& req, httplib::Response& res) {
             std::optional<std::string> key = signedWrite(req, res, req.matches[2].str());
             // A code that matches none of the player's friends removes nothing and still answers
             // with the list.
             if (key) Send(res, board_.RemoveFriend(*key, Upper(req.matches[3]), time(nullptr)));
           });
}

}  // namespace board
