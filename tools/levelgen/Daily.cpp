// The daily level's calendar arithmetic (days from and to 1970-01-01 by the proleptic Gregorian
// calendar, integer only) and the options its climb runs with.
#include "tools/levelgen/Daily.h"

#include <array>
#include <cstdio>

#include "tools/levelgen/Random.h"

namespace tumbrix::levelgen {
namespace {

constexpr std::uint64_t kDailyBase = 0x7D41'1EDA'2027'0104ull;
// Rounds of fresh seeds a day gets when its first climbs keep no board.
constexpr std::int32_t kDailyRounds = 6;

constexpr std::array<std::string_view, 5> kOutlines = {
    "two islands and a bridge", "a wall with a gap",        "a ring round a pond",
    "an L of two arms",         "three islands in a chain",
};

bool IsLeap(std::int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int32_t DaysIn(std::int32_t year, std::int32_t month) {
    constexpr std::array<std::int32_t, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

}  // namespace

bool IsCalendarDay(const DailyDate& date) {
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysIn(date.year, date.month);
}

std::optional<DailyDate> ParseDailyDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t from, std::size_t count, std::int32_t& out) {
        out = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    DailyDate date;
    if (!number(0, 4, date.year) || !number(5, 2, date.month) || !number(8, 2, date.day)) return std::nullopt;
    if (!IsCalendarDay(date)) return std::nullopt;
    return date;
}

std::string DailyDateText(const DailyDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(date.year),
                  static_cast<int>(date.month), static_cast<int>(date.day));
    return text;
}

std::int64_t DayNumber(const DailyDate& date) {
    // Years counted from March, so that the leap day ends the year.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t m = date.month;
    const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

DailyDate DateOfDayNumber(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return DailyDate{static_cast<std::int32_t>(year), static_cast<std::int32_t>(month),
                     static_cast<std::int32_t>(day)};
}

std::int32_t Weekday(const DailyDate& date) {
    // 1970-01-01 was a Thursday (3 counting from Monday as 0).
    const std::int64_t w = (DayNumber(date) + 3) % 7;
    return static_cast<std::int32_t>(w < 0 ? w + 7 : w);
}

std::string_view DailyOutline(const DailyDate& date) {
    const std::int64_t n = DayNumber(date) % 5;
    return kOutlines[static_cast<std::size_t>(n < 0 ? n + 5 : n)];
}

std::uint64_t DailySeed(const DailyDate& date) {
    return MixSeed(kDailyBase, static_cast<std::uint64_t>(DayNumber(date)));
}

GeneratorOptions DailyOptions(const DailyDate& date) {
    // Monday about where Easy begins, Sunday about where Normal's length-2 boards are.
    const std::int32_t w = Weekday(date);
    GeneratorOptions o;
    o.cubeSize = 2;
    o.minWidth = 6 + w / 3;
    o.maxWidth = 8 + w / 3;
    o.minHeight = 5 + w / 4;
    o.maxHeight = 7 + w / 3;
    o.minOptimum = 16 + 2 * w;
    o.maxOptimum = o.minOptimum + 4;
    o.eGreedyTarget = 0.32 - 0.035 * w;
    o.eGreedyWeight = 40.0;
    o.eGreedyPickWeight = 400.0;
    o.shapes = true;
    const std::int64_t n = DayNumber(date) % 5;
    o.outline = static_cast<std::int32_t>(n < 0 ? n + 5 : n);
    o.obstacleShare = 0.3;
    o.lyingGoal = (DayNumber(date) & 1) != 0;
    o.openWeight = 4.0;
    o.shapeWeight = 4.0;
    o.minDensity = 0.3;
    o.maxQuiet = 8;
    o.minCycles = 2;
    o.maxGreedy = 0.15;
    o.iterations = 6000;
    o.attempts = 6;
    o.candidates = 2;
    return o;
}

std::optional<GeneratedLevel> GenerateDailyLevel(const DailyDate& date, std::string& reason) {
    if (!IsCalendarDay(date)) {
        reason = DailyDateText(date) + " is not a day of the calendar";
        return std::nullopt;
    }
    const GeneratorOptions options = DailyOptions(date);
    const std::uint64_t seed = DailySeed(date);
    for (std::int32_t round = 0; round < kDailyRounds; ++round) {
        std::optional<GeneratedLevel> level = GenerateLevel(
            options, round == 0 ? seed : MixSeed(seed, static_cast<std::uint64_t>(round)), {}, reason);
        if (level) return level;
    }
    return std::nullopt;
}

}  // namespace tumbrix::levelgen
