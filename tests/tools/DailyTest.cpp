// The daily level: the calendar arithmetic it is seeded by, the dates it accepts, and the boards
// it grows: one per date, the same every time (a pinned digest catches any change in what a date
// gives, from a changed generator or from arithmetic that differs between machines), a shortest
// route stored, and the strength of the Easy to Normal sets through a whole week.
#include <gtest/gtest.h>

#include <set>

#include "core/DebugLog.h"
#include "core/ShortestPath.h"
#include "tools/levelgen/BoardShape.h"
#include "tools/levelgen/Daily.h"
#include "tools/levelgen/Measures.h"

namespace tumbrix::levelgen {
namespace {

TEST(DailyCalendar, DayNumbersWeekdaysAndTextAgreeWithTheCalendar) {
    const struct {
        const char* text;
        std::int64_t day;
        std::int32_t weekday;  // 0 Monday
    } cases[] = {
        {"1970-01-01", 0, 3},       {"1969-12-31", -1, 2},    {"2000-02-29", 11016, 1},
        {"2000-03-01", 11017, 2},   {"2027-01-04", 20822, 0}, {"2027-01-10", 20828, 6},
        {"2028-02-29", 21243, 1},   {"2100-03-01", 47541, 0}, {"0001-01-01", -719162, 0},
        {"9999-12-31", 2932896, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<DailyDate> date = ParseDailyDate(c.text);
        ASSERT_TRUE(date);
        EXPECT_EQ(DayNumber(*date), c.day);
        EXPECT_EQ(Weekday(*date), c.weekday);
        EXPECT_EQ(DateOfDayNumber(c.day), *date);
        EXPECT_EQ(DailyDateText(*date), c.text);
    }
    // Every day of four years, leap days and turns of the month included, goes there and back.
    for (std::int64_t day = DayNumber({2027, 1, 1}); day < DayNumber({2031, 1, 1}); ++day) {
        const DailyDate date = DateOfDayNumber(day);
        ASSERT_TRUE(IsCalendarDay(date)) << day;
        ASSERT_EQ(DayNumber(date), day) << DailyDateText(date);
        ASSERT_EQ(DayNumber(DateOfDayNumber(day + 1)), day + 1);
    }
}

TEST(DailyCalendar, OnlyDaysOfTheCalendarWrittenInFullAreDates) {
    for (const char* bad : {"2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "2027-1-04",
                            "27-01-04", "2027/01/04", "2027-01-04 ", "", "abcd-ef-gh", "0000-01-01"})
        EXPECT_FALSE(ParseDailyDate(bad)) << bad;
    EXPECT_TRUE(ParseDailyDate("2024-02-29"));
}

// FNV-1a of the board as drawn (start and goal marked), its block and its stored route.
std::uint64_t Digest(const MapData& board) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    auto mix = [&](const std::string& text) {
        for (const unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
    };
    for (const std::string& row : DrawRows(board)) mix(row + "\n");
    mix("block " + std::to_string(board.cubeSize) + " route");
    for (const std::int32_t code : board.path) mix(" " + std::to_string(code));
    return h;
}

TEST(DailyLevel, ADateAlwaysGivesItsOwnPinnedBoard) {
    DebugLogCapture quiet;
    std::string reason;
    const std::optional<GeneratedLevel> first = GenerateDailyLevel({2027, 1, 4}, reason);
    ASSERT_TRUE(first) << reason;
    const std::optional<GeneratedLevel> again = GenerateDailyLevel({2027, 1, 4}, reason);
    ASSERT_TRUE(again) << reason;
    EXPECT_EQ(first->board, again->board);
    // What 2027-01-04 gives on every machine. A change to the daily generator changes every
    // player's board of the day: change this only together with such a change, never on one
    // machine alone.
    EXPECT_EQ(Digest(first->board), 5719849519834157886u)
        << "\n"
        << [&] {
               std::string drawn;
               for (const std::string& row : DrawRows(first->board)) drawn += row + "\n";
               return drawn;
           }();
    const std::optional<GeneratedLevel> next = GenerateDailyLevel({2027, 1, 5}, reason);
    ASSERT_TRUE(next) << reason;
    EXPECT_NE(Digest(next->board), Digest(first->board));
}

TEST(DailyLevel, AWeekOfBoardsHasTheStrengthOfTheEasyToNormalSets) {
    DebugLogCapture quiet;
    std::set<std::string> keys;
    std::int32_t monday = 0, sunday = 0;
    for (std::int64_t day = DayNumber({2027, 1, 4}); day < DayNumber({2027, 1, 11}); ++day) {
        const DailyDate date = DateOfDayNumber(day);
        SCOPED_TRACE(DailyDateText(date));
        std::string reason;
        const std::optional<GeneratedLevel> level = GenerateDailyLevel(date, reason);
        ASSERT_TRUE(level) << reason;
        const MapData& board = level->board;
        const ShortestRoute optimum = FindShortestRoute(board, board.cubeStartPosition);
        ASSERT_TRUE(optimum.reachable);
        EXPECT_EQ(board.step, optimum.length) << "the stored route is a shortest one";
        EXPECT_EQ(board.path.size(), static_cast<std::size_t>(board.step));
        EXPECT_EQ(board.cubeSize, 2);
        EXPECT_LE(board.boardSizeX, 12);
        EXPECT_LE(board.boardSizeY, 14);
        const LevelMeasures m = Measure(board);
        EXPECT_GE(m.optimum, 16);
        EXPECT_LE(m.optimum, 34);
        EXPECT_LT(m.greedySuccess, 0.2) << "heading straight for the goal does not do";
        EXPECT_GT(m.eGreedySuccess, 0.0) << "the naive player gets through sometimes";
        EXPECT_LT(m.eGreedySuccess, 0.6);
        EXPECT_GE(m.cycles, 2) << "more than one way through";
        EXPECT_TRUE(keys.insert(CanonicalKey(board)).second) << "a board of an earlier day";
        if (Weekday(date) == 0) monday = m.optimum;
        if (Weekday(date) == 6) sunday = m.optimum;
    }
    EXPECT_LT(monday, sunday) << "the week rises from Monday to Sunday";
}

TEST(DailyLevel, ANonDateGivesNoBoard) {
    std::string reason;
    EXPECT_FALSE(GenerateDailyLevel({2027, 2, 30}, reason));
    EXPECT_NE(reason.find("2027-02-30"), std::string::npos) << reason;
}

}  // namespace
}  // namespace tumbrix::levelgen
