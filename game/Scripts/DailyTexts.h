#pragma once

#include <string>

// The daily challenge's player-facing texts, each in Chinese and English. "{0}" stands for
// the figure or date filled in.
namespace daily_text {

struct Text {
  const char* zh;
  const char* en;
};

inline constexpr Text kDailyButton{"每日挑战", "Daily"};
inline constexpr Text kTodayBest{"今日最佳 {0}", "Today {0}"};
inline constexpr Text kNotPlayed{"今日未玩", "Not played"};
inline constexpr Text kStreak{"连续 {0} 天", "{0}-day streak"};
inline constexpr Text kWatchButton{"回放", "Watch"};
inline constexpr Text kHudDaily{"每日挑战", "Daily"};
inline constexpr Text kReplayMark{"回放", "Replay"};
inline constexpr Text kReplayLeave{"点此或返回键退出", "Tap or Back to leave"};

// pattern with its "{0}" replaced by value.
inline std::string Fill(const char* pattern, const std::string& value) {
  std::string text = pattern;
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace daily_text
