// System facts: the locale table (the Chinese variants above all, as the first-run language
// choice depends on them), the environment order on Linux, and the recording implementation.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/system/RecordingSystem.h"

namespace platform {
namespace {

// Checks how the system's language is worked out and how facts and requests pass through the
// recording backend. A locale string is mapped to a language directly, and the environment lookup
// picks which variable supplies that string. The last two tests share the installed backend: one
// installs a RecordingSystem through a scope object and the other needs none installed, so the
// scope must undo its installation when it ends.
TEST(LanguageFromLocale, Table) {
    using L = SystemLanguage;
    // In these cases encoding and @ suffixes, letter case and surrounding blanks do not change the
    // result, and - works as _. Chinese is the one language here split by region or script:
    // "zh_US" gives plain Chinese because its region names neither form.
    const std::pair<std::string_view, L> cases[] = {
        {"zh_CN.UTF-8", L::ChineseSimplified},
        {"zh_SG", L::ChineseSimplified},
        {"zh_TW.UTF-8", L::ChineseTraditional},
        {"zh_HK.Big5-HKSCS", L::ChineseTraditional},
        {"zh_MO", L::ChineseTraditional},
        {"zh", L::Chinese},
        {"zh.UTF-8", L::Chinese},
        {"zh_US", L::Chinese},
        {"zh-Hans", L::ChineseSimplified},
        {"zh-Hant", L::ChineseTraditional},
        {"zh_Hant_TW", L::ChineseTraditional},
        {"zh-Hans-SG", L::ChineseSimplified},
        {"zh-Hant-CN", L::ChineseTraditional},  // the script decides over the region
        {"zh-Hans-HK", L::ChineseSimplified},
        {"zh-CHS", L::ChineseSimplified},
        {"zh-CHT", L::ChineseTraditional},
        {"ZH_tw", L::ChineseTraditional},
        {"en_US.UTF-8", L::English},
        {"en", L::English},
        {"en_GB@euro", L::English},
        {"fr_CA", L::French},
        {"de-DE", L::German},
        {"pt_BR.UTF-8", L::Portuguese},
        {"ja_JP.eucJP", L::Japanese},
        {"ko_KR", L::Korean},
        {"nb_NO", L::Norwegian},
        {"iw_IL", L::Hebrew},
        {"sr_RS@latin", L::SerboCroatian},
        {" es_ES.UTF-8\n", L::Spanish},
        {"C", L::Unknown},
        {"C.UTF-8", L::Unknown},
        {"POSIX", L::Unknown},
        {"", L::Unknown},
        {"xx_YY", L::Unknown},
        {"_", L::Unknown},
        {"zhx_CN", L::Unknown},
        {"@", L::Unknown},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(SystemLanguageName(LanguageFromLocale(locale)), SystemLanguageName(expected))
            << "locale \"" << locale << "\"";
}

// The locale comes from LC_ALL, then LC_MESSAGES, then LANG; LANGUAGE, a colon-separated list,
// overrides it only when that locale is set and is not C. With LANG en_US and LANGUAGE "xx:de", xx
// is unknown and skipped, so German wins.
TEST(LanguageFromEnvironment, FollowsGettextOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        SystemLanguage expected;
    };
    using L = SystemLanguage;
    const Case cases[] = {
        {{}, L::Unknown},
        {{{"LANG", "zh_TW.UTF-8"}}, L::ChineseTraditional},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, L::ChineseSimplified},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN"}, {"LC_ALL", "fr_FR"}}, L::French},
        {{{"LANG", "en_US"}, {"LC_ALL", ""}}, L::English},  // empty counts as unset
        {{{"LANG", "en_US"}, {"LANGUAGE", "zh_HK:en"}}, L::ChineseTraditional},
        {{{"LANG", "en_US"}, {"LANGUAGE", "xx:de"}}, L::German},  // first entry we can name
        {{{"LANG", "C"}, {"LANGUAGE", "zh_TW"}}, L::Unknown},     // ignored under the C locale
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "zh_TW"}}, L::Unknown},
        {{{"LANGUAGE", "zh_TW"}}, L::Unknown},  // and with no locale at all
    };
    for (const Case& c : cases) {
        // The lookup behaves like getenv: null for an unset variable, an empty string for one set
        // to nothing. The pointer it returns belongs to the case's map, which stays unchanged
        // during the call.
        const SystemLanguage got = LanguageFromEnvironment([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        std::string where;
        for (const auto& [k, v] : c.env) where += k + "=" + v + " ";
        EXPECT_EQ(SystemLanguageName(got), SystemLanguageName(c.expected)) << where;
    }
}

TEST(RecordingSystem, FactsAreTheTestsAndRequestsAreRecorded) {
    RecordingSystem system;
    system.facts.screenSize = {1600, 900};
    system.facts.dpi = 220;
    system.facts.deviceName = "Pixel 7";
    system.facts.language = SystemLanguage::ChineseTraditional;
    system.facts.platform = PlatformKind::Android;
    SystemFactsScope scope(system);

    SystemFacts& facts = SystemFacts::Current();
    EXPECT_EQ(facts.ScreenSize(), (PixelSize{1600, 900}));
    EXPECT_EQ(facts.SafeArea(), (PixelRect{0, 0, 1600, 900}));  // unset: the whole screen
    system.facts.safeArea = PixelRect{0, 40, 1600, 820};
    EXPECT_EQ(facts.SafeArea(), (PixelRect{0, 40, 1600, 820}));
    EXPECT_EQ(facts.Dpi(), 220);
    EXPECT_EQ(facts.DeviceName(), "Pixel 7");
    EXPECT_EQ(facts.Language(), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(facts.Platform(), PlatformKind::Android);

    system.facts.fullScreen = true;
    facts.SetWindowedResolution(1120, 700);
    facts.SetWindowedResolution(1120, 700);
    EXPECT_EQ(system.windowedResolutionRequests, (std::vector<PixelSize>{{1120, 700}, {1120, 700}}));
    EXPECT_EQ(facts.WindowSize(), (PixelSize{1120, 700}));
    EXPECT_EQ(facts.ScreenSize(), (PixelSize{1120, 700}));
    EXPECT_FALSE(facts.IsFullScreen());

    facts.SetSleepTimeout(SleepTimeout::NeverSleep);
    facts.SetSleepTimeout(SleepTimeout::SystemSetting);
    EXPECT_EQ(system.sleepTimeoutRequests,
              (std::vector<SleepTimeout>{SleepTimeout::NeverSleep, SleepTimeout::SystemSetting}));
    facts.OpenURL("market://details?id=a");
    facts.OpenURL("https://example.org/");
    EXPECT_EQ(system.openedUrls, (std::vector<std::string>{"market://details?id=a", "https://example.org/"}));
    facts.SetClipboardText("Come and play");
    EXPECT_EQ(system.clipboardTexts, (std::vector<std::string>{"Come and play"}));
    facts.Quit();
    facts.Quit();
    EXPECT_EQ(system.quitRequests, 2);
    facts.SetTargetFrameRate(60);
    EXPECT_EQ(facts.TargetFrameRate(), 60);
}

#if GTEST_HAS_DEATH_TEST  // none where no process can be forked (the wasm build)
TEST(SystemFactsDeathTest, CurrentWithoutABackendStopsWithAMessage) {
    ASSERT_FALSE(SystemFacts::IsInstalled());
    EXPECT_DEATH(SystemFacts::Current(), "no backend installed system facts");
}
#endif

}  // namespace
}  // namespace platform
