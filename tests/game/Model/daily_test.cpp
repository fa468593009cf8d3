/*
 * Checks the daily game's dates and its saved results. The date tests take text to a date, a day
 * number and a seed, and back where there is a way back. The record tests submit results or write
 * files by hand, then compare the days in memory, the exact file text and the logged errors.
 * Records reach the file only once Activate has been called, so the order of Activate, Submit and
 * Load matters in each of them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/Scripts/Model/DailyDate.h"
#include "game/Scripts/Model/DailyRecords.h"
#include "game/fixtures/model_fixture.h"

namespace {

// Text that is not a valid day makes value() throw, so a mistyped date in a test fails it at once.
DailyDate Day(const char* text) {
  return ParseDailyDate(text).value();
}

TEST(DailyDateTest, ReadsOnlyRealDaysInTheFormYearMonthDay) {
  struct Case {
    const char* text;
    bool good;
  };
  // 2000 is a leap year because it divides by 400, while 2026 is none. 1900-02-28 is on the
  // calendar and must still be refused. "+026-12-25" and "2026-12-2a" have the right length, so
  // they catch a parser that accepts a sign or stops at the first non-digit.
  const Case cases[] = {
      {"2026-12-25", true},  {"2024-02-29", true},   {"2000-02-29", true},  {"2026-02-29", false},
      {"1900-02-28", false}, {"2026-13-01", false},  {"2026-04-31", false}, {"2026-00-10", false},
      {"2026-1-01", false},  {"2026-12-25x", false}, {"2026/12/25", false}, {"", false},
      {"+026-12-25", false}, {"2026-12-2a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<DailyDate> date = ParseDailyDate(c.text);
    ASSERT_EQ(date.has_value(), c.good);
    if (date) {
      // A good date must also come back as the same text, zeros included.
      EXPECT_EQ(DailyDateText(*date), c.text);
    }
  }
}

TEST(DailyDateTest, DayNumbersRunBothWaysAndEachDayHasItsOwnSeed) {
  // Day 0 is 1970-01-01: 30 years of 365 days are 10950, and the seven leap days from 1972 to 1996
  // make 10957.
  EXPECT_EQ(DaysFromCivil(Day("2000-01-01")), 10957);
  std::set<uint64_t> seeds;
  const long first = DaysFromCivil(Day("2023-12-01"));
  // The 800 days run from 2023-12-01 to 2026-02-07, across the leap day of 2024 and three year
  // ends.
  for (long day = first; day < first + 800; ++day) {
    DailyDate date = CivilFromDays(day);
    ASSERT_EQ(DaysFromCivil(date), day);
    ASSERT_EQ(ParseDailyDate(DailyDateText(date)), date);
    seeds.insert(DailySeed(date));
  }
  // A set drops duplicates, so it holds 800 seeds only if no two days share one.
  EXPECT_EQ(seeds.size(), 800u);
  // Every player's build draws the same fruits on a day: the seed may never change.
  EXPECT_EQ(DailySeed(Day("2026-12-25")), 16178926970836024243ull);
}

class DailyRecordsTest : public model_test::DataFolderTest {
 protected:
  std::string Saved() const { return data.Read(DailyRecords::kFileName); }
  DailyRecords records;
};

TEST_F(DailyRecordsTest, KeepsEachDaysBestAndRunsForThirtyDays) {
  records.Activate();
  EXPECT_EQ(data.Read(DailyRecords::kFileName), "<missing>") << "reading writes nothing";
  records.Submit(Day("2026-12-01"), 300);
  // The lower score leaves the best at 300 but still counts as a run, hence "Runs":2 below.
  records.Submit(Day("2026-12-01"), 120);
  records.Submit(Day("2026-12-02"), 50);
  EXPECT_EQ(Saved(), R"({"Days":[{"Date":"2026-12-01","Best":300,"Runs":2},)"
                     R"({"Date":"2026-12-02","Best":50,"Runs":1}]})");
  EXPECT_EQ(records.BestOn(Day("2026-12-01")), 300);
  // A day without a result gives -1, which keeps it apart from a best of 0.
  EXPECT_EQ(records.BestOn(Day("2026-12-03")), -1);

  // 2026-12-30 is the 30th day from 2026-12-01; the 31st drops it.
  records.Submit(Day("2026-12-30"), 7);
  EXPECT_EQ(records.BestOn(Day("2026-12-01")), 300);
  records.Submit(Day("2026-12-31"), 8);
  EXPECT_EQ(records.BestOn(Day("2026-12-01")), -1);
  // The days left are the 2nd, 30th and 31st; the 2nd is now the first of the thirty kept.
  EXPECT_EQ(records.Days.size(), 3u);

  DailyRecords again;
  again.Activate();
  EXPECT_EQ(engine::DumpCompact(again.ToJson()), Saved());
}

TEST_F(DailyRecordsTest, TheStreakCountsDaysInARowUpToTodayOrYesterday) {
  records.Activate();
  for (const char* day : {"2026-12-01", "2026-12-03", "2026-12-04", "2026-12-05"})
    records.Submit(Day(day), 10);
  struct Case {
    const char* today;
    int streak;
  };
  // On the 6th the row of the 3rd to 5th still counts because it reaches yesterday; on the 7th it
  // is broken. Seen from the 3rd, the later days do not count and the 2nd is missing, so the
  // streak is 1.
  for (const Case& c : {Case{"2026-12-05", 3}, Case{"2026-12-06", 3}, Case{"2026-12-07", 0},
                        Case{"2026-12-03", 1}, Case{"2026-12-02", 1}}) {
    SCOPED_TRACE(c.today);
    EXPECT_EQ(records.Streak(Day(c.today)), c.streak);
  }
}

TEST_F(DailyRecordsTest, ABadFileIsMovedAsideAndUnusableDaysAreLeftOut) {
  records.Submit(Day("2026-12-01"), 5);  // never activated: saves nothing
  EXPECT_EQ(Saved(), "<missing>");

  data.Write(DailyRecords::kFileName, "{\"Days\":[");
  records.Activate();
  EXPECT_EQ(records.Days.size(), 1u) << "the values in memory stay";
  EXPECT_EQ(data.Read(std::string(DailyRecords::kFileName) + ".bad"), "{\"Days\":[");
  EXPECT_TRUE(sink.HasSubstring(data.Path(DailyRecords::kFileName)));

  sink.Clear();
  // Four entries are unusable: 30 February, the one without a date, the bare 7 and the best that
  // is no number. The two for 2026-12-03 become one with the higher best, 11, and the result is
  // sorted by date.
  data.Write(DailyRecords::kFileName,
             R"({"Days":[{"Date":"2026-12-03","Best":9},{"Date":"2026-02-30","Best":1},)"
             R"({"Best":4},7,{"Date":"2026-12-02","Best":"many"},)"
             R"({"Date":"2026-12-03","Best":11,"Runs":2},{"Date":"2026-12-01","Best":3}]})");
  records.Load();
  EXPECT_EQ(engine::DumpCompact(records.ToJson()),
            R"({"Days":[{"Date":"2026-12-01","Best":3,"Runs":0},)"
            R"({"Date":"2026-12-03","Best":11,"Runs":0}]})");
  // One line for the damage, and the file kept as it was for a look.
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_TRUE(sink.HasSubstring("Cannot use 4 of the days of"));
  // The name ending in .bad is taken by the first damaged file, so this one gets a number and
  // neither overwrites the other.
  EXPECT_TRUE(data.Read(std::string(DailyRecords::kFileName) + ".bad.1").starts_with("{\"Days\""));

  sink.Clear();
  data.Write(DailyRecords::kFileName, R"({"Days":{"Date":"2026-12-09","Best":1}})");
  records.Load();
  EXPECT_EQ(records.Days.size(), 2u) << "a record without its list keeps the days in memory";
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_EQ(data.Read(std::string(DailyRecords::kFileName) + ".bad.2"),
            R"({"Days":{"Date":"2026-12-09","Best":1}})");
  records.Load();  // read again, it is gone: no second line
  EXPECT_EQ(sink.CountErrors(), 1);
}

// Days played with the clock set ahead never push today's result out: the furthest of them
// go when they crowd the thirty kept days, with one line.
TEST_F(DailyRecordsTest, DaysAfterTodayNeverPushTodaysResultOut) {
  std::string days;
  // Forty days, from 2027-06-01 to 2027-07-10, ten more than are kept.
  for (long day = DaysFromCivil(Day("2027-06-01")); day < DaysFromCivil(Day("2027-06-01")) + 40;
       ++day)
    days += std::string(days.empty() ? "" : ",") + R"({"Date":")" +
            DailyDateText(CivilFromDays(day)) + R"(","Best":50,"Runs":1})";
  data.Write(DailyRecords::kFileName, R"({"Days":[)" + days + "]}");
  records.Activate();
  EXPECT_EQ(records.Days.size(), 40u) << "reading drops nothing: only a result knows today";
  EXPECT_EQ(sink.CountErrors(), 0);

  records.Submit(Day("2027-01-03"), 120);
  EXPECT_EQ(records.BestOn(Day("2027-01-03")), 120);
  // Today and the forty make 41, so eleven go: today stays with the 29 days from 2027-06-01 to
  // 2027-06-29.
  EXPECT_EQ(records.Days.size(), 30u);
  EXPECT_EQ(records.Days.back().Date, "2027-06-29");  // the furthest eleven went
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_TRUE(sink.HasSubstring("Dropped 11 days of"));
  // A second object reads the file, which shows that today's result was saved and not only kept in
  // memory.
  DailyRecords again;
  again.Activate();
  EXPECT_EQ(again.BestOn(Day("2027-01-03")), 120);
}

}  // namespace
