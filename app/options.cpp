/*
 * Turns the command line into an Options value or one error text. ParseOptions walks the arguments
 * in order; flags are set in place, while an option with a value is looked up in a table of
 * handlers that check the value and store it. The first error ends the walk with the earlier
 * options already set, so a caller must look at the error before using them. AssetRootOf fills in
 * the built-in asset root when none was given.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "app/board/board_http.h"
#include "engine/core/decimal.h"
#include "engine/core/text_excerpt.h"

namespace fruitbox {

namespace {

// Reads the whole of text as a number: "12x" fails because a character is left over, and a whole
// number too large for T fails as out of range. out may be written even on failure ("12x" leaves
// 12 in an int), so callers read into a local and store it after the check.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (*begin == '+') ++begin;  // neither reader takes a plus sign
  if constexpr (std::is_floating_point_v<T>) {
    return engine::ParseDecimal(std::string_view(begin, static_cast<size_t>(end - begin)), out);
  } else {
    // For an unsigned T from_chars takes no minus sign, so --seed -1 is refused and not wrapped
    // round.
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
  }
}

// An argument as an error line quotes it: escaped and cut short.
bool ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x: "540x960" gives 540 and 960. "540x" fails on its empty height, and
  // "1x2x3" on the x left in "2x3".
  size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height);
}

}  // namespace

// An option given twice keeps its last value, as the handler overwrites the one before. --help and
// --version do not stop the walk, so a bad argument after them is still an error.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  std::string& error = result.error;

  // Options that take a value, each with its check.
  using Handler = std::function<bool(const std::string&)>;
  // The handlers hold references to result, so the table must not outlive this call. Each returns
  // true when the value is taken, or sets error and returns false.
  const std::map<std::string, Handler> valued = {
      {"--frame-time",
       [&](const std::string& v) {
         float t = 0;
         // NaN gets past both comparisons, since each is false for it; isfinite is what refuses
         // it. 1 is accepted and 0 is not.
         if (!ParseNumber(v, t) || !std::isfinite(t) || t <= 0 || t > 1) {
           error = "--frame-time needs a number of seconds above 0 and at most 1, not " +
                   engine::QuotedExcerpt(v);
           return false;
         }
         o.frameTime = t;
         return true;
       }},
      {"--data-dir",
       [&](const std::string& v) {
         if (v.empty()) {
           error = "--data-dir needs a folder";
           return false;
         }
         o.dataDir = v;
         return true;
       }},
      {"--seed",
       [&](const std::string& v) {
         uint64_t seed = 0;
         if (!ParseNumber(v, seed)) {
           error = "--seed needs a whole number from 0 to 18446744073709551615, not " +
                   engine::QuotedExcerpt(v);
           return false;
         }
         o.seed = seed;
         return true;
       }},
      {"--scene",
       [&](const std::string& v) {
         if (v.empty()) {
           error = "--scene needs a scene name";
           return false;
         }
         o.scene = v;
         return true;
       }},
      {"--script",
       [&](const std::string& v) {
         o.scriptPath = v;
         // An empty value goes on to the comma expression, which sets error and yields false; a
         // filled one skips it. --record, --assets, --log and --verify work the same way.
         return !v.empty() || (error = "--script needs a file", false);
       }},
      {"--record",
       [&](const std::string& v) {
         o.recordPath = v;
         return !v.empty() || (error = "--record needs a file", false);
       }},
      {"--assets",
       [&](const std::string& v) {
         o.assetRoot = v;
         return !v.empty() || (error = "--assets needs a folder or an asset pack", false);
       }},
      {"--log",
       [&](const std::string& v) {
         o.logPath = v;
         return !v.empty() || (error = "--log needs a file", false);
       }},
      {"--size",
       [&](const std::string& v) {
         int w = 0;
         int h = 0;
         // Both sides are checked before either is stored, so a refused size leaves the width and
         // height options as they were.
         if (!ParseSize(v, w, h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
           error = "--size needs WIDTHxHEIGHT in pixels, each from 64 to 8192, not " +
                   engine::QuotedExcerpt(v);
           return false;
         }
         o.width = w;
         o.height = h;
         return true;
       }},
      {"--frames",
       [&](const std::string& v) {
         long n = 0;
         if (!ParseNumber(v, n) || n < 1) {
           error = "--frames needs a whole number of frames, at least 1, not " +
                   engine::QuotedExcerpt(v);
           return false;
         }
         o.frames = n;
         return true;
       }},
      {"--runs",
       [&](const std::string& v) {
         int n = 0;
         if (!ParseNumber(v, n) || n < 1) {
           error =
               "--runs needs a whole number of runs, at least 1, not " + engine::QuotedExcerpt(v);
           return false;
         }
         o.runs = n;
         return true;
       }},
      {"--ads",
       [&](const std::string& v) {
         auto mode = engine::ParseHouseAdMode(v);
         if (!mode) {
           error = "--ads needs house, fail or unverified, not '" + v + "'";
           return false;
         }
         o.ads = *mode;
         return true;
       }},
      {"--verify",
       [&](const std::string& v) {
         o.verifyPath = v;
         return !v.empty() || (error = "--verify needs a replay file", false);
       }},
      {"--board",
       [&](const std::string& v) {
         // Parsed just to check it: an empty origin means refused. The text itself is stored, not
         // the parsed parts.
         if (ParseBoardUrl(v).origin.empty()) {
           error = "--board needs an http:// or https:// URL (a host, a port, a path), not " +
                   engine::QuotedExcerpt(v);
           return false;
         }
         o.boardUrl = v;
         return true;
       }},
      {"--date",
       [&](const std::string& v) {
         o.date = ParseDailyDate(v);
         if (!o.date) {
           error =
               "--date needs a day as YYYY-MM-DD (from 2000 on), not " + engine::QuotedExcerpt(v);
           return false;
         }
         return true;
       }},
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (auto it = valued.find(arg); it != valued.end()) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return result;
      }
      // The next argument is the value whatever it starts with; ++i keeps the loop from reading it
      // again as an option.
      if (!it->second(args[++i])) return result;
    } else if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
      // --seed=7 reads as --seed 7.
      std::string name = arg.substr(0, arg.find('='));
      // Flags are not in the table, so --headless=1 ends here as an unknown option.
      auto named = valued.find(name);
      if (named == valued.end()) {
        error = "unknown option " + engine::QuotedExcerpt(name) + " (see --help)";
        return result;
      }
      // Cut at the first =, so --data-dir=a=b gives "a=b", and --seed= gives an empty value, which
      // its handler refuses.
      if (!named->second(arg.substr(arg.find('=') + 1))) return result;
    } else if (arg.rfind("-", 0) == 0) {
      error = "unknown option " + engine::QuotedExcerpt(arg) + " (see --help)";
      return result;
    } else {
      error = "unexpected argument " + engine::QuotedExcerpt(arg) + " (see --help)";
      return result;
    }
  }
  return result;
}

// The result is still empty when the built-in root is; DailySession tests for that and then builds
// its context without a root.
std::string AssetRootOf(const Options& options) {
  return options.assetRoot.empty() ? std::string(FRUITBOX_ASSET_ROOT) : options.assetRoot;
}

// The defaults are plain text here, not read from Options, so a changed default or option has to
// be changed here as well.
std::string UsageText() {
  return "Usage: fruitbox [options]\n"
         "  --headless          no window and no audio device; frames run back to back\n"
         "  --frame-time S      the frame time of headless frames in seconds (default 1/60)\n"
         "  --data-dir DIR      the folder of the player's records (created when missing)\n"
         "  --seed N            seed the random source: the same run, frame for frame\n"
         "  --scene NAME        the first scene (default GameStart)\n"
         "  --script FILE       follow the script in FILE, then quit\n"
         "  --record FILE       write every input of this session to FILE as a script\n"
         "  --log FILE          also write every debug line to FILE\n"
         "  --assets ROOT       read the assets from ROOT, a folder or an asset pack laid\n"
         "                      out as a phone's (data/, fonts/, sounds/, sprites/)\n"
         "  --size WxH          window or offscreen size in pixels (default 540x960)\n"
         "  --frames N          quit after N frames\n"
         "  --autoplay          the built-in player plays\n"
         "  --runs N            with --autoplay: quit after N finished runs (default 1)\n"
         "  --ads MODE          the built-in ad SDK: house, fail or unverified (default house)\n"
         "  --verify FILE       replay the daily replay FILE headless and check its score\n"
         "  --date YYYY-MM-DD   the day the daily challenge takes as today (default: UTC)\n"
         "  --board URL         send daily runs to the daily board at URL and show it\n"
         "  --help, --version   print and exit\n";
}

}  // namespace fruitbox
