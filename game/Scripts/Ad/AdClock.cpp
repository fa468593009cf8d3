/*
 * Reads the system clock as local time and formats such a time as text.
 */
#include "game/Scripts/Ad/AdClock.h"

#include <cstdio>
#include <ctime>

LocalDateTime NowLocal() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

std::string ShortDateTime(const LocalDateTime& time) {
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d", time.year, time.month, time.day, time.hour,
                time.minute);
  return text;
}
