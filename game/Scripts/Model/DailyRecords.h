#pragma once

#include <string>
#include <vector>

#include "engine/io/json.h"
#include "game/Scripts/Model/DailyDate.h"

// The daily challenge's record: the best score of each of the last kDays days played, kept in
// "daily.json" in the data folder, written whole and atomically after every change. A bad
// file is moved aside as any record's is, and so is one with no "Days" list or with days that
// cannot be used (one line for the file); the values in memory stay.
class DailyRecords {
 public:
  static constexpr const char* kFileName = "daily.json";
  static constexpr int kDays = 30;

  struct Day {
    std::string Date;  // "2026-12-25"
    int Best = 0;
    int Runs = 0;
  };
  std::vector<Day> Days;  // oldest first, at most kDays, each date once

  // filePath := the data folder joined with "daily.json", then Load.
  void Activate();
  // Replaces Days with the file's usable entries; a missing file changes nothing.
  void Load();
  void Save();

  // A finished daily run of date scored score: counts the run, keeps the better best, drops
  // the days older than kDays before date (and, when days after date still crowd it out, the
  // furthest of those, with one line), then saves.
  void Submit(const DailyDate& date, int score);

  // The best of date, or -1 when it was not played.
  int BestOn(const DailyDate& date) const;
  // The days played in a row up to today, or up to yesterday while today is not played yet.
  int Streak(const DailyDate& today) const;

  engine::Json ToJson() const;

 private:
  const Day* Find(const std::string& date) const;

  std::string filePath;
};
