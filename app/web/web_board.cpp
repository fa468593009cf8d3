// The daily board in a browser: requests go out through the page's fetch (the page's own
// origin's /board/ by default), and the nickname and friend code are typed into a plain input
// box over the canvas, which brings up a phone's keyboard. Only this file of the board knows
// Emscripten.

#include <emscripten.h>

#include <deque>
#include <map>
#include <string>

#include "app/board/board_http.h"
#include "app/web/web_board.h"
#include "engine/io/json.h"
#include "game/Scripts/UI/TextEntry.h"

namespace fruitbox {

namespace {

// clang-format off
EM_JS(void, fruitbox_fetch, (int id, const char* method, const char* url, const char* headers,
                             const char* body, int bodyLength), {
  var init = { method: UTF8ToString(method), headers: JSON.parse(UTF8ToString(headers)),
               cache: "no-store" };
  if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
  fetch(UTF8ToString(url), init).then(function (response) {
    // "120" gives 120. A header that holds a date makes parseInt return NaN, which the last ||
    // turns into 0, the same as no header.
    var retry = parseInt(response.headers.get("Retry-After") || "0", 10) || 0;
    return response.arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      // The block is only lent for the call below: fruitbox_board_answer copies the bytes, then
      // _free releases it.
      var at = _malloc(bytes.length + 1);
      HEAPU8.set(bytes, at);
      Module._fruitbox_board_answer(id, response.status, at, bytes.length, retry);
      _free(at);
    });
  }).catch(function () { Module._fruitbox_board_answer(id, 0, 0, 0, 0); });
});

// The caller owns the returned block and must free it, which Taken does. The size is in UTF-8
// bytes plus the terminator, not in characters.
EM_JS(char*, fruitbox_board_origin, (), {
  var origin = location.origin + "/board";
  var size = lengthBytesUTF8(origin) + 1;
  var at = _malloc(size);
  stringToUTF8(origin, at, size);
  return at;
});

// The input box: Return takes the text, Escape or a tap elsewhere gives up.
EM_JS(void, fruitbox_entry_begin, (const char* text, const char* prompt), {
  var input = document.getElementById("fruitbox-entry");
  if (!input) {
    // Built on the first call and reused afterwards, so the listeners are attached once.
    input = document.createElement("input");
    input.id = "fruitbox-entry";
    input.type = "text";
    input.maxLength = 64;
    input.autocomplete = "off";
    input.style.cssText = "position:fixed;left:6%;width:88%;top:38%;box-sizing:border-box;" +
      "font:22px sans-serif;padding:14px;z-index:10;border:3px solid #5a3b1c;" +
      "border-radius:14px;background:#fff8e8;color:#5a3b1c;display:none";
    // Keeps typed keys from bubbling up to listeners on the document or window, which would
    // otherwise see them as well.
    var stop = function (e) { e.stopPropagation(); };
    input.addEventListener("keydown", function (e) {
      e.stopPropagation();
      // The state must change before blur(): the blur listener turns a state still at 1 into 3, so
      // Enter would end as cancelled.
      if (e.key === "Enter") { Module.fruitboxEntry = 2; input.blur(); }
      if (e.key === "Escape") { Module.fruitboxEntry = 3; input.blur(); }
    });
    input.addEventListener("keyup", stop);
    input.addEventListener("keypress", stop);
    input.addEventListener("blur", function () {
      if (Module.fruitboxEntry === 1) Module.fruitboxEntry = 3;
      input.style.display = "none";
    });
    document.body.appendChild(input);
  }
  Module.fruitboxEntry = 1;
  input.value = UTF8ToString(text);
  input.placeholder = UTF8ToString(prompt);
  input.style.display = "block";
  input.focus();
});
// 0 is idle, 1 typing, 2 text taken, 3 given up; before the first fruitbox_entry_begin the field
// is undefined and reads as 0.
EM_JS(int, fruitbox_entry_state, (), { return Module.fruitboxEntry || 0; });
EM_JS(char*, fruitbox_entry_text, (), {
  var input = document.getElementById("fruitbox-entry");
  var text = input ? input.value : "";
  var size = lengthBytesUTF8(text) + 1;
  var at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
});
// The state goes to 0 before blur(), so the blur listener finds no 1 to turn into a cancel.
EM_JS(void, fruitbox_entry_end, (), {
  Module.fruitboxEntry = 0;
  var input = document.getElementById("fruitbox-entry");
  if (input) { input.style.display = "none"; input.blur(); }
});
// clang-format on

std::string Taken(char* text) {
  // Takes over a malloc'd string from the page: copies it, then frees it. Null gives an empty
  // string.
  std::string copy = text ? text : "";
  free(text);
  return copy;
}

class FetchTransport;
// The exported answer function receives only a request id, so it reaches the transport through
// this pointer.
FetchTransport* live = nullptr;  // the page's one transport

// Send files the callback under a new id and starts the fetch; the answer comes back later through
// Answer, which only queues it; Poll then runs the callback. Callbacks thus run inside Poll and
// never from the page's promise.
class FetchTransport final : public BoardTransport {
 public:
  explicit FetchTransport(BoardUrl url) : url_(std::move(url)) { live = this; }
  ~FetchTransport() override { live = nullptr; }

  void Send(BoardRequest request, Done done) override {
    const int id = ++lastId_;
    engine::Json headers = engine::Json::object();
    for (const auto& [name, value] : request.headers)
      headers[name] = value;
    if (!request.contentType.empty()) headers["Content-Type"] = request.contentType;
    waiting_[id] = std::move(done);
    const std::string url = url_.origin + url_.prefix + request.path;
    // The pointers need to last only for this call, since the script copies the strings and the
    // body before it returns. Headers cross as one JSON text.
    fruitbox_fetch(id, request.method.c_str(), url.c_str(), headers.dump().c_str(),
                   request.body.data(), static_cast<int>(request.body.size()));
  }

  void Poll() override {
    while (!answered_.empty()) {
      auto [id, response] = std::move(answered_.front());
      answered_.pop_front();
      auto it = waiting_.find(id);
      if (it == waiting_.end()) continue;
      // The callback leaves the map before it runs, so InFlight no longer counts this request and
      // the callback can call Send without disturbing the entry in use.
      Done done = std::move(it->second);
      waiting_.erase(it);
      done(response);
    }
  }

  // Counts requests whose callback has not run, including those answered but not yet polled.
  int InFlight() const override { return static_cast<int>(waiting_.size()); }

  void Answer(int id, BoardResponse response) { answered_.emplace_back(id, std::move(response)); }

 private:
  BoardUrl url_;
  int lastId_ = 0;
  std::map<int, Done> waiting_;
  std::deque<std::pair<int, BoardResponse>> answered_;
};

class PageTextEntry final : public TextEntry {
 public:
  void Begin(const std::string& text, const std::string& prompt) override {
    text_ = text;
    fruitbox_entry_begin(text.c_str(), prompt.c_str());
  }
  void End() override {
    fruitbox_entry_end();
    text_.clear();
  }
  State GetState() const override {
    switch (fruitbox_entry_state()) {
      case 1:
        return State::Typing;
      case 2:
        return State::Done;
      case 3:
        return State::Cancelled;
      default:
        return State::Idle;
    }
  }
  // While the box is in use each call refreshes text_ from the page, which is why it is mutable.
  // The returned reference shows the new text after a later call and is empty after End.
  const std::string& Text() const override {
    if (GetState() != State::Idle) text_ = Taken(fruitbox_entry_text());
    return text_;
  }

 private:
  mutable std::string text_;
};

}  // namespace

std::unique_ptr<BoardTransport> MakeBoardTransport(const BoardUrl& url) {
  return std::make_unique<FetchTransport>(url);
}

namespace web {

std::string PageBoardUrl() {
  return Taken(fruitbox_board_origin());
}

void InstallTextEntry() {
  // Static, so the pointer kept in TextEntry::current stays valid after this function returns.
  static PageTextEntry entry;
  TextEntry::current = &entry;
}

}  // namespace web

}  // namespace fruitbox

// The page's fetch answers here, between frames; the answer is handed over at the next Tick.
extern "C" EMSCRIPTEN_KEEPALIVE void fruitbox_board_answer(int id, int status, const char* body,
                                                           int length, int retryAfter) {
  // An answer can arrive after the transport is destroyed; it is then dropped. A fetch that failed
  // arrives as status 0 with a null body, which leaves the response's body empty.
  if (!fruitbox::live) return;
  fruitbox::BoardResponse response;
  response.status = status;
  if (body && length > 0) response.body.assign(body, static_cast<size_t>(length));
  response.retryAfter = retryAfter;
  fruitbox::live->Answer(id, std::move(response));
}
