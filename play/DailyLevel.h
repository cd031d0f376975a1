// The daily level in the game: today's date from the platform's system facts (the game reads no
// clock of its own), the day's board from the level generator (made once per date and kept for
// the run, so a replay does not grow it again), and the result line a player shares. Growing a
// board takes a few tenths of a second, so the menus ask for it early and it grows on a worker
// thread beside the frames (inline, where the build has no threads). Relies on tools/levelgen's
// daily generator and the system facts; stores nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/MapData.h"

namespace tumbrix {

// Today as the daily level names it: "YYYY-MM-DD".
std::string TodaysDailyDate();
// Days since 1970-01-01 of a "YYYY-MM-DD" date; nothing for anything else.
std::optional<std::int64_t> DailyDayNumber(std::string_view date);

// Starts growing the date's board on the worker when it is neither kept nor growing already;
// returns at once. The board is the same as DailyBoard grows for the date by itself.
void PrepareDailyBoard(std::string_view date);
// Whether DailyBoard would answer for the date at once: its board (or the reason there is none)
// is kept. Never waits. Always true in a build without threads, where DailyBoard grows the
// board itself when it is needed.
bool DailyBoardReady(std::string_view date);

// The daily board of a date, with a shortest route stored. Nothing, with the reason, for a date
// that is not one or a day no board could be made for. Waits for the worker when it is growing
// this date's board, and grows it here when nobody asked for it before.
std::optional<MapData> DailyBoard(std::string_view date, std::string& problem);

// The line a player shares: the date, the moves against the best, the stars and (from two days
// on) the streak, and nothing of the route. form holds {0} date, {1} moves, {2} best, {3} stars
// (drawn as three of ★ and ☆); streakForm {0} days, e.g. "Tumbrix Daily {0}: {1} moves (best {2})
// {3}" and "streak {0}" give "Tumbrix Daily 2027-01-04: 21 moves (best 19) ★★☆ streak 3".
std::string DailyResultLine(std::string_view form, std::string_view streakForm, std::string_view date,
                            std::int32_t moves, std::int32_t best, std::int32_t stars, std::int32_t streak);

}  // namespace tumbrix
