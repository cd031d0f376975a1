// The daily level's glue: system facts to the generator's calendar, a one-date cache of the board.
#include "play/DailyLevel.h"

#include <algorithm>
#include <vector>

#include "core/DebugLog.h"
#include "platform/system/SystemFacts.h"
#include "tools/levelgen/Daily.h"

namespace tumbrix {
namespace {

struct CachedDaily {
    std::string date;
    MapData board;
};

std::optional<CachedDaily>& Cache() {
    static std::optional<CachedDaily> cache;
    return cache;
}

// form with each "{i}" replaced by values[i] (once each, in the order they stand).
std::string Filled(std::string_view form, const std::vector<std::string>& values) {
    std::string out(form);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        if (const std::size_t at = out.find(mark); at != std::string::npos)
            out.replace(at, mark.size(), values[i]);
    }
    return out;
}

}  // namespace

std::string TodaysDailyDate() {
    const platform::CalendarDay today = platform::SystemFacts::Current().Today();
    levelgen::DailyDate date{today.year, today.month, today.day};
    if (!levelgen::IsCalendarDay(date)) date = levelgen::DailyDate{};
    return levelgen::DailyDateText(date);
}

std::optional<std::int64_t> DailyDayNumber(std::string_view date) {
    const std::optional<levelgen::DailyDate> parsed = levelgen::ParseDailyDate(date);
    if (!parsed) return std::nullopt;
    return levelgen::DayNumber(*parsed);
}

std::optional<MapData> DailyBoard(std::string_view date, std::string& problem) {
    if (Cache() && Cache()->date == date) return Cache()->board;
    const std::optional<levelgen::DailyDate> parsed = levelgen::ParseDailyDate(date);
    if (!parsed) {
        problem = "\"" + std::string(date) + "\" is not a date written YYYY-MM-DD";
        return std::nullopt;
    }
    std::optional<levelgen::GeneratedLevel> level;
    {
        DebugLogCapture quiet;  // the generator's searches log every board they try
        level = levelgen::GenerateDailyLevel(*parsed, problem);
    }
    if (!level) return std::nullopt;
    Cache() = CachedDaily{std::string(date), level->board};
    return level->board;
}

std::string DailyResultLine(std::string_view form, std::string_view streakForm, std::string_view date,
                            std::int32_t moves, std::int32_t best, std::int32_t stars, std::int32_t streak) {
    std::string drawn;
    const std::int32_t earned = std::clamp(stars, 0, 3);
    for (std::int32_t i = 0; i < 3; ++i) drawn += i < earned ? "\u2605" : "\u2606";
    std::string line = Filled(form, {std::string(date), std::to_string(moves), std::to_string(best), drawn});
    if (streak > 1) line += " " + Filled(streakForm, {std::to_string(streak)});
    return line;
}

}  // namespace tumbrix
