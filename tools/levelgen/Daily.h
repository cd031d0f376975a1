// The daily level: one generated board per calendar day, the same on every machine for the same
// date. The date is the seed; the climb is the level generator's (its own random source, no
// unordered iteration, no clock), on a small board of Easy-to-Normal strength that rises through
// the week (Monday gentlest, Sunday hardest) and starts from one of the generator's outlines in
// turn. Relies on Generator.h; reads and writes no files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/levelgen/Generator.h"

namespace tumbrix::levelgen {

struct DailyDate {
    std::int32_t year = 2000;
    std::int32_t month = 1;  // 1-12
    std::int32_t day = 1;    // 1-31
    friend bool operator==(const DailyDate&, const DailyDate&) = default;
};

// Whether the date is a day of the calendar (Gregorian, years 1 to 9999).
bool IsCalendarDay(const DailyDate& date);
// "YYYY-MM-DD" exactly (four, two and two digits) naming a calendar day; nothing otherwise.
std::optional<DailyDate> ParseDailyDate(std::string_view text);
// "YYYY-MM-DD".
std::string DailyDateText(const DailyDate& date);
// Days since 1970-01-01 (negative before it), and back.
std::int64_t DayNumber(const DailyDate& date);
DailyDate DateOfDayNumber(std::int64_t days);
// 0 Monday .. 6 Sunday.
std::int32_t Weekday(const DailyDate& date);

// The outline the day's climb starts from, as a short English phrase for authors ("two islands
// and a bridge", ...). The climb reshapes it, so it is where the board began, not a promise.
std::string_view DailyOutline(const DailyDate& date);

// The generator's options for the date's board (size, block, optimum range, the e-greedy
// player's aimed-at success, outline).
GeneratorOptions DailyOptions(const DailyDate& date);
std::uint64_t DailySeed(const DailyDate& date);

// The date's level: start, goal, cells and a shortest route (the keep rules of the generator).
// Nothing, with the reason, only when the date is no calendar day or no board could be kept
// (every date tried so far gives one; the tests pin several).
std::optional<GeneratedLevel> GenerateDailyLevel(const DailyDate& date, std::string& reason);

}  // namespace tumbrix::levelgen
