// The daily level's glue: system facts to the generator's calendar, a one-date cache of the board
// and the worker that fills it.
#include "play/DailyLevel.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/DebugLog.h"
#include "platform/system/SystemFacts.h"
#include "tools/levelgen/Daily.h"

namespace tumbrix {
namespace {

// Without threads (a browser build without them) the board grows where it is first needed.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kDailyWorker = false;
#else
constexpr bool kDailyWorker = true;
#endif

// The board of one date, or the reason there is none; `growing` while the worker makes it.
struct DailyCache {
    std::mutex mutex;
    std::condition_variable grown;
    std::string date;
    bool growing = false;
    bool kept = false;
    std::optional<MapData> board;
    std::string problem;
    std::thread worker;

    ~DailyCache() {
        if (worker.joinable()) worker.join();
    }
};

DailyCache& Cache() {
    static DailyCache cache;
    return cache;
}

// The generator's work for a date: the board or the reason, on whichever thread calls it.
std::optional<MapData> Grow(const std::string& date, std::string& problem) {
    const std::optional<levelgen::DailyDate> parsed = levelgen::ParseDailyDate(date);
    if (!parsed) {
        problem = "\"" + date + "\" is not a date written YYYY-MM-DD";
        return std::nullopt;
    }
    // The generator's searches log every board they try; nobody needs those lines.
    const DebugLogSink previous = SetThreadDebugLogSink([](std::string_view) {});
    std::optional<levelgen::GeneratedLevel> level = levelgen::GenerateDailyLevel(*parsed, problem);
    SetThreadDebugLogSink(previous);
    if (!level) return std::nullopt;
    return std::move(level->board);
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

void PrepareDailyBoard(std::string_view date) {
    if (!kDailyWorker) return;
    DailyCache& cache = Cache();
    std::unique_lock lock(cache.mutex);
    if (cache.date == date && (cache.kept || cache.growing)) return;
    // One date at a time: a board still growing for another date finishes first.
    cache.grown.wait(lock, [&] { return !cache.growing; });
    if (cache.worker.joinable()) cache.worker.join();
    if (cache.date == date && cache.kept) return;
    cache.date = std::string(date);
    cache.growing = true;
    cache.kept = false;
    cache.board.reset();
    cache.problem.clear();
    cache.worker = std::thread([&cache, wanted = cache.date] {
        std::string problem;
        std::optional<MapData> board = Grow(wanted, problem);
        const std::lock_guard done(cache.mutex);
        cache.board = std::move(board);
        cache.problem = std::move(problem);
        cache.kept = true;
        cache.growing = false;
        cache.grown.notify_all();
    });
}

bool DailyBoardReady(std::string_view date) {
    // Without a worker nothing grows beside the frames: the board grows where it is needed, in
    // DailyBoard, and the menu need not wait for it.
    if (!kDailyWorker) return true;
    DailyCache& cache = Cache();
    const std::lock_guard lock(cache.mutex);
    return cache.date == date && cache.kept;
}

std::optional<MapData> DailyBoard(std::string_view date, std::string& problem) {
    DailyCache& cache = Cache();
    std::unique_lock lock(cache.mutex);
    cache.grown.wait(lock, [&] { return !(cache.growing && cache.date == date); });
    if (cache.date != date || !cache.kept) {
        // Nobody asked for this date's board before: it grows here (the worker, if it grew
        // another date's, is done by now).
        cache.grown.wait(lock, [&] { return !cache.growing; });
        std::string reason;
        std::optional<MapData> board = Grow(std::string(date), reason);
        cache.date = std::string(date);
        cache.board = std::move(board);
        cache.problem = std::move(reason);
        cache.kept = true;
    }
    if (!cache.board) problem = cache.problem;
    return cache.board;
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
