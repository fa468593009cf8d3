#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A day of the daily challenge, a date of the proleptic Gregorian calendar in UTC.
struct DailyDate {
  int year = 1970;
  int month = 1;
  int day = 1;

  friend bool operator==(const DailyDate&, const DailyDate&) = default;
};

// "2026-12-25": four digits, two, two, a real day of the years 2000 to 9999; nullopt otherwise.
std::optional<DailyDate> ParseDailyDate(std::string_view text);
// The same form.
std::string DailyDateText(const DailyDate& date);

// Days since 1970-01-01, and back.
long DaysFromCivil(const DailyDate& date);
DailyDate CivilFromDays(long days);

// The seed of the day's random source: every player draws the same fruits that day. Our own
// mixing, so that it is the same on every platform.
uint64_t DailySeed(const DailyDate& date);

// Today in UTC, from the wall clock. Read once when a daily run starts, never inside a run.
DailyDate TodayUtc();
