// The Daily choice's line: today's stars and the streak.
#include "frontend/DailyProgress.h"

#include <string>

#include "levels/LevelControl.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "play/DailyLevel.h"

namespace tumbrix {

void DailyProgress::OnEnable() {
    if (label == nullptr) return;
    const std::string today = TodaysDailyDate();
    PrepareDailyBoard(today);
    waiting_ = !DailyBoardReady(today);
    if (waiting_)
        label->SetKey("k_dailyPreparing");
    else
        ShowProgress();
}

void DailyProgress::Update() {
    if (!waiting_ || label == nullptr || !DailyBoardReady(TodaysDailyDate())) return;
    waiting_ = false;
    ShowProgress();
}

void DailyProgress::ShowProgress() {
    const LevelControl& progress = *LevelControl::Instance();
    const std::string today = TodaysDailyDate();
    const std::int32_t stars = progress.ScoreOfDaily(today);
    std::string text;
    for (std::int32_t i = 0; i < 3; ++i) text += i < stars ? "\u2605" : "\u2606";
    const std::int32_t streak = progress.DailyStreak(DailyDayNumber(today).value_or(0));
    if (streak > 1) {
        std::string days = platform::Localization::Current().Get("k_dailyDays");
        if (const std::size_t at = days.find("{0}"); at != std::string::npos)
            days.replace(at, 3, std::to_string(streak));
        text += "  " + days;
    }
    label->SetText(text);
}

}  // namespace tumbrix
