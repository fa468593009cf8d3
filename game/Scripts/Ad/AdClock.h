#pragma once

#include <functional>
#include <string>

// A local date and time to the minute.
struct LocalDateTime {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
};

// Asked for the time whenever a status line is written.
using LocalClock = std::function<LocalDateTime()>;

// The device's local date and time now.
LocalDateTime NowLocal();

// The game's culture's short date then its short time, no seconds: "2024/5/7 9:05".
std::string ShortDateTime(const LocalDateTime& time);
