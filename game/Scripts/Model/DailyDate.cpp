/*
 * Converts a day between text, calendar date and day number. The day number makes stepping across
 * months and years plain arithmetic, and it also feeds the seed. Only ParseDailyDate validates;
 * the other functions expect a real date.
 */
#include "game/Scripts/Model/DailyDate.h"

#include <chrono>
#include <cstdio>

namespace {

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month must be 1 to 12, as it indexes the table; ParseDailyDate tests the month before calling
// this.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Refuses signs and spaces too. Callers pass at most four characters, so out cannot overflow.
bool Digits(std::string_view text, int& out) {
  out = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

}  // namespace

std::optional<DailyDate> ParseDailyDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  DailyDate date;
  if (!Digits(text.substr(0, 4), date.year) || !Digits(text.substr(5, 2), date.month) ||
      !Digits(text.substr(8, 2), date.day))
    return std::nullopt;
  if (date.year < 2000 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month))
    return std::nullopt;
  return date;
}

std::string DailyDateText(const DailyDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// Howard Hinnant's civil-date algorithms.
long DaysFromCivil(const DailyDate& date) {
  // Years are counted from March, which puts the leap day last: January and February belong to the
  // year before.
  long y = date.year - (date.month <= 2 ? 1 : 0);
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long mp = (date.month + 9) % 12;
  long doy = (153 * mp + 2) / 5 + date.day - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years, or 146097 days. For 1970-01-01, era is 4, yoe 369, doy 306 and doe
  // 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

DailyDate CivilFromDays(long days) {
  days += 719468;
  long era = (days >= 0 ? days : days - 146096) / 146097;
  long doe = days - era * 146097;
  // Takes the leap days out first, so that dividing by 365 gives the year within the era.
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  DailyDate date;
  date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  date.year = static_cast<int>(yoe + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

uint64_t DailySeed(const DailyDate& date) {
  // splitmix64 of the day number, so that neighbouring days share nothing.
  uint64_t z = static_cast<uint64_t>(DaysFromCivil(date)) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

DailyDate TodayUtc() {
  auto now = std::chrono::system_clock::now();
  // floor, unlike a truncating cast, also puts times before 1970 on the right day.
  auto days = std::chrono::floor<std::chrono::days>(now).time_since_epoch().count();
  return CivilFromDays(static_cast<long>(days));
}
