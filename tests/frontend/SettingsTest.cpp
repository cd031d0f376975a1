// Sound and language settings as the menus and scenes use them: the stored switches, the music
// picked at scene start, the first-run language choice and its later restore.
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/GameText.h"
#include "frontend/LoadLanguage.h"
#include "frontend/SoundControl.h"
#include "levels/MapName.h"
#include "platform/audio/Mixer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/system/RecordingSystem.h"
#include "platform/ui/Localization.h"
#include "settings/SoundManager.h"
#include "tests/platform/store/TempFolder.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;
using platform::Localization;
using platform::SystemLanguage;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::Current().SetLanguage(Localization::kEnglish);
        Restart();
    }
    void TearDown() override {
        runtime_.reset();
        storeScope_.reset();
        store_.reset();
        Localization::Current().SetLanguage(Localization::kEnglish);
    }
    // A new start of the game: the store is read back from its file.
    void Restart() {
        // Taken down in reverse order of building: objects in the runtime may use the store, and
        // the scope was built on *store_, so both go before the store is replaced.
        runtime_.reset();
        storeScope_.reset();
        // The new store is constructed before the assignment destroys the old one, so it sees only
        // what had reached the file by then. That is what lets the tests tell a flushed value from
        // one merely set.
        store_ = std::make_unique<platform::PreferenceStore>(folder_);
        storeScope_ = std::make_unique<platform::PreferenceStoreScope>(*store_);
        runtime_ = std::make_unique<platform::Runtime>(7);
    }
    // The main menu's language object, created as the scene builds it.
    LoadLanguage& MakeLoadLanguage() {
        // The tests check the language straight after this call without running a frame, so the
        // choice has to be made while the component is being added. The reference must not be used
        // after Restart(), which destroys the runtime.
        return *runtime_->CreateObject("Language")->AddComponent<LoadLanguage>();
    }
    platform::PreferenceStore& store() { return *store_; }

    // Declaration order matters here: folder_ is initialised from temp_, and each scope from the
    // recorder above it. Destruction runs in reverse, so a scope ends before its target does.
    platform::testing_support::TempFolder temp_;  // one of its own per test, even in parallel runs
    fs::path folder_ = temp_.path();
    platform::RecordingSystem system_;
    platform::SystemFactsScope systemScope_{system_};
    platform::RecordingMixer mixer_;
    platform::MixerScope mixerScope_{mixer_};
    std::unique_ptr<platform::PreferenceStore> store_;
    std::unique_ptr<platform::PreferenceStoreScope> storeScope_;
    std::unique_ptr<platform::Runtime> runtime_;
};

TEST_F(SettingsTest, SoundSwitchesReadZeroAsOnAndPersist) {
    EXPECT_TRUE(SoundManager::isSoundEnable()) << "missing key means on";
    EXPECT_TRUE(SoundManager::isMusicEnable());
    // 2 rather than the 1 that the setter writes, so a check for exactly 1 would fail here.
    store().SetInt("SoundState", 2);
    EXPECT_FALSE(SoundManager::isSoundEnable()) << "any non-zero value is off";
    SoundManager::isSoundEnable(true);
    EXPECT_EQ(store().GetInt("SoundState", -1), 0);
    SoundManager::isMusicEnable(false);
    // No Flush() comes before this, so the values read below got to the file through the setters
    // alone.
    Restart();
    EXPECT_EQ(store().GetInt("MusicState", -1), 1) << "a switch is flushed when it changes";
    EXPECT_FALSE(SoundManager::isMusicEnable());
    EXPECT_TRUE(SoundManager::isSoundEnable());
}

TEST_F(SettingsTest, FirstRunPicksLanguageFromDevice) {
    // expected is both the component's language number and the stored "GameLanguage". The last row
    // differs from the first only in web, which turns 1 into 0.
    const struct {
        SystemLanguage device;
        bool web;
        int expected;
        std::string_view uiLanguage;
    } cases[] = {
        {SystemLanguage::ChineseTraditional, false, 1, Localization::kChinese1},
        {SystemLanguage::ChineseSimplified, false, 2, Localization::kChinese2},
        {SystemLanguage::Chinese, false, 0, Localization::kEnglish},
        {SystemLanguage::French, false, 0, Localization::kEnglish},
        {SystemLanguage::ChineseTraditional, true, 0, Localization::kEnglish},
    };
    for (const auto& c : cases) {
        // Makes each case a first run again. Otherwise "GameInitialized" would still be 1 from the
        // case before, and its stored language would be restored instead of the device's being
        // read.
        store().DeleteAll();
        Localization::Current().SetLanguage(Localization::kEnglish);
        system_.facts.language = c.device;
        system_.facts.webBuild = c.web;
        LoadLanguage& language = MakeLoadLanguage();
        EXPECT_EQ(language.language(), c.expected);
        EXPECT_EQ(Localization::Current().language(), c.uiLanguage);
        EXPECT_EQ(store().GetInt("GameLanguage", -1), c.expected);
        EXPECT_EQ(store().GetInt("GameInitialized", -1), 1);
    }
}

TEST_F(SettingsTest, LaterRunsRestoreTheStoredChoiceAndIgnoreTheDevice) {
    system_.facts.language = SystemLanguage::ChineseTraditional;
    MakeLoadLanguage();
    store().Flush();  // "GameInitialized" rides on the next flush; the app flushes at quit
    Restart();
    system_.facts.language = SystemLanguage::ChineseSimplified;  // the device changed language
    Localization::Current().SetLanguage(Localization::kEnglish);
    // 1 can only come from the store: the device now asks for 2, and the reset above stands for 0.
    EXPECT_EQ(MakeLoadLanguage().language(), 1);
    EXPECT_EQ(Localization::Current().language(), Localization::kChinese1);

    // 5 is outside the known 0 to 2. "GameInitialized" is still 1, so this takes the restore path
    // and falls back to 0, not to the device's 2.
    store().SetInt("GameLanguage", 5);
    LoadLanguage& odd = MakeLoadLanguage();
    EXPECT_EQ(odd.language(), 0);
    EXPECT_EQ(Localization::Current().language(), Localization::kEnglish);
    EXPECT_EQ(store().GetInt("GameLanguage", -1), 5) << "a bad value is not repaired by reading it";
    odd.SaveGameLanguage(2);
    EXPECT_EQ(store().GetInt("GameLanguage", -1), 2);
    EXPECT_EQ(Localization::Current().language(), Localization::kChinese2);
    Restart();
    EXPECT_EQ(store().GetInt("GameLanguage", -1), 2) << "a choice is flushed when it is made";
}

TEST_F(SettingsTest, AStoredLanguageOutlivesABrokenFirstRunMark) {
    // The mark of the wrong kind is dropped when the file is read; the choice beside it stays.
    system_.facts.language = SystemLanguage::ChineseTraditional;
    for (const char* mark : {R"("GameInitialized": "1", )", ""}) {
        SCOPED_TRACE(mark);
        runtime_.reset();
        storeScope_.reset();
        store_.reset();
        std::ofstream(folder_ / "prefs.json") << "{" << mark << R"("GameLanguage": 2})";
        Restart();
        std::vector<std::string> lines;
        platform::ScopedLogSink sink([&](std::string_view tag, std::string_view line) {
            if (tag == "Language") lines.emplace_back(line);
        });
        EXPECT_EQ(MakeLoadLanguage().language(), 2);
        EXPECT_EQ(Localization::Current().language(), Localization::kChinese2);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("keeping the stored language 2"), std::string::npos) << lines[0];
        EXPECT_EQ(store().GetInt("GameInitialized", 0), 1);
    }
}

TEST_F(SettingsTest, SetNamesFollowTheLanguage) {
    ASSERT_TRUE(Localization::Current().LoadFromText(
        R"({"k_easyLevel":{"English":"Easy","Chinese1":"簡單","Chinese2":"简单"}})"));
    ConnectCatalogueToLocalization();
    LoadLanguage& language = MakeLoadLanguage();
    language.SaveGameLanguage(1);
    EXPECT_EQ(MapName::DifficultName(MapName::MapType::Easy), "簡單");
    language.SaveGameLanguage(0);
    EXPECT_EQ(MapName::DifficultName(MapName::MapType::Easy), "Easy");
    // The lookup is static to MapName and would outlast this test; TearDown resets only the
    // current language.
    MapName::SetTextForKey(nullptr);
}

TEST_F(SettingsTest, MusicStartsAtSceneStartOnlyWhenOnAndPicksEitherTrack) {
    // The source and tracks are assigned after AddComponent returns, so SoundControl can choose a
    // track only later, which is why each load below is followed by one frame.
    auto build = [this] {
        platform::SceneObject* obj = runtime_->CreateObject("Music");
        auto* source = obj->AddComponent<platform::AudioSource>();
        auto* control = obj->AddComponent<SoundControl>();
        control->play = source;
        control->music1 = {"Sound/music1", 30.0f};
        control->music2 = {"Sound/music2", 30.0f};
    };
    runtime_->RegisterScene("Menu", [&](platform::Runtime&) { build(); });

    SoundManager::isMusicEnable(false);
    runtime_->LoadSceneNow("Menu");
    runtime_->RunFrame(1.0f / 30);
    EXPECT_TRUE(mixer_.plays().empty()) << "music off: no track at scene start";

    SoundManager::isMusicEnable(true);
    std::set<std::string> tracks;
    // Were the two tracks equally likely and the picks independent, 40 loads would miss one of
    // them with a chance of 2 × 0.5^40, about 2 in a trillion. Clearing the mixer first makes the
    // count of one apply to this load alone.
    for (int load = 0; load < 40; ++load) {
        mixer_.Clear();
        runtime_->LoadSceneNow("Menu");
        runtime_->RunFrame(1.0f / 30);
        ASSERT_EQ(mixer_.plays().size(), 1u) << "one track per scene start";
        tracks.insert(mixer_.plays()[0].clip);
    }
    // The set drops repeats, so equality means both tracks came up and no other clip did.
    EXPECT_EQ(tracks, (std::set<std::string>{"Sound/music1", "Sound/music2"}));
}

}  // namespace
}  // namespace tumbrix
