// SystemFacts::Current(), the language names and the locale parsing.
// Relies on std::getenv only in LanguageFromEnvironment's default.
#include "platform/system/SystemFacts.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/runtime/Assert.h"

namespace platform {
namespace {

// Holds the process-wide pointer to the installed system facts and turns locale text into
// SystemLanguage values. A SystemFactsScope puts its facts in the pointer and its destructor
// restores the earlier value, so nested scopes must end in reverse order and the facts must
// outlive their scope. Locale text runs from LanguageFromEnvironment through LanguageFromLocale,
// which splits it with Subtags and looks the first subtag up in the table, or hands the subtags to
// ChineseFrom.
SystemFacts* g_current = nullptr;

struct LanguageEntry {
    std::string_view code;  // ISO 639-1 (and the older codes some systems still report)
    SystemLanguage language;
    std::string_view name;
};

// Searched from the top by code and by language, so rows sharing a language need the same name, as
// "he" and "iw" do. Codes must be lower case because Subtags lowers its input. Chinese has no row,
// since its variant depends on later subtags.
constexpr LanguageEntry kLanguages[] = {
    {"en", SystemLanguage::English, "English"},
    {"af", SystemLanguage::Afrikaans, "Afrikaans"},
    {"ar", SystemLanguage::Arabic, "Arabic"},
    {"eu", SystemLanguage::Basque, "Basque"},
    {"be", SystemLanguage::Belarusian, "Belarusian"},
    {"bg", SystemLanguage::Bulgarian, "Bulgarian"},
    {"ca", SystemLanguage::Catalan, "Catalan"},
    {"cs", SystemLanguage::Czech, "Czech"},
    {"da", SystemLanguage::Danish, "Danish"},
    {"nl", SystemLanguage::Dutch, "Dutch"},
    {"et", SystemLanguage::Estonian, "Estonian"},
    {"fo", SystemLanguage::Faroese, "Faroese"},
    {"fi", SystemLanguage::Finnish, "Finnish"},
    {"fr", SystemLanguage::French, "French"},
    {"de", SystemLanguage::German, "German"},
    {"el", SystemLanguage::Greek, "Greek"},
    {"he", SystemLanguage::Hebrew, "Hebrew"},
    {"iw", SystemLanguage::Hebrew, "Hebrew"},
    {"hi", SystemLanguage::Hindi, "Hindi"},
    {"hu", SystemLanguage::Hungarian, "Hungarian"},
    {"is", SystemLanguage::Icelandic, "Icelandic"},
    {"id", SystemLanguage::Indonesian, "Indonesian"},
    {"in", SystemLanguage::Indonesian, "Indonesian"},
    {"it", SystemLanguage::Italian, "Italian"},
    {"ja", SystemLanguage::Japanese, "Japanese"},
    {"ko", SystemLanguage::Korean, "Korean"},
    {"lv", SystemLanguage::Latvian, "Latvian"},
    {"lt", SystemLanguage::Lithuanian, "Lithuanian"},
    {"nb", SystemLanguage::Norwegian, "Norwegian"},
    {"nn", SystemLanguage::Norwegian, "Norwegian"},
    {"no", SystemLanguage::Norwegian, "Norwegian"},
    {"pl", SystemLanguage::Polish, "Polish"},
    {"pt", SystemLanguage::Portuguese, "Portuguese"},
    {"ro", SystemLanguage::Romanian, "Romanian"},
    {"ru", SystemLanguage::Russian, "Russian"},
    {"sh", SystemLanguage::SerboCroatian, "SerboCroatian"},
    {"sr", SystemLanguage::SerboCroatian, "SerboCroatian"},
    {"hr", SystemLanguage::SerboCroatian, "SerboCroatian"},
    {"bs", SystemLanguage::SerboCroatian, "SerboCroatian"},
    {"sk", SystemLanguage::Slovak, "Slovak"},
    {"sl", SystemLanguage::Slovenian, "Slovenian"},
    {"es", SystemLanguage::Spanish, "Spanish"},
    {"sv", SystemLanguage::Swedish, "Swedish"},
    {"th", SystemLanguage::Thai, "Thai"},
    {"tr", SystemLanguage::Turkish, "Turkish"},
    {"uk", SystemLanguage::Ukrainian, "Ukrainian"},
    {"vi", SystemLanguage::Vietnamese, "Vietnamese"},
};

// Changes ASCII letters only, so the result does not vary with the C locale as std::tolower can.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// Subtags of a locale without its encoding (".UTF-8") and modifier ("@euro"), lower-cased.
std::vector<std::string> Subtags(std::string_view locale) {
    // Cuts at whichever mark comes first: "pt_BR.UTF-8@euro" becomes "pt_BR".
    const std::size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    std::vector<std::string> tags;
    std::size_t start = 0;
    // The <= gives even an empty locale one pass, so there is at least one tag and callers may use
    // front(). For "zh_TW" (size 5) the passes take 0 to 2 and 3 to 5, then start is 6 and the
    // loop ends.
    while (start <= locale.size()) {
        const std::size_t end = std::min(locale.find_first_of("_-", start), locale.size());
        tags.push_back(Lower(locale.substr(start, end - start)));
        start = end + 1;
    }
    return tags;
}

SystemLanguage ChineseFrom(const std::vector<std::string>& tags) {
    for (std::size_t i = 1; i < tags.size(); ++i) {  // a script says it outright
        if (tags[i] == "hans" || tags[i] == "chs") return SystemLanguage::ChineseSimplified;
        if (tags[i] == "hant" || tags[i] == "cht") return SystemLanguage::ChineseTraditional;
    }
    // A separate pass, so a script placed after the region still wins: "zh-TW-Hans" is simplified,
    // while a single loop would stop at "tw".
    for (std::size_t i = 1; i < tags.size(); ++i) {
        if (tags[i] == "cn" || tags[i] == "sg") return SystemLanguage::ChineseSimplified;
        if (tags[i] == "tw" || tags[i] == "hk" || tags[i] == "mo") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Unknown:
            return "Unknown";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Chinese:
            return "Chinese";
        default:
            break;
    }
    for (const LanguageEntry& e : kLanguages)
        if (e.language == language) return e.name;
    return "Unknown";
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    while (!locale.empty() && (locale.front() == ' ' || locale.front() == '\t')) locale.remove_prefix(1);
    while (!locale.empty() && (locale.back() == ' ' || locale.back() == '\t' || locale.back() == '\n'))
        locale.remove_suffix(1);
    const std::vector<std::string> tags = Subtags(locale);
    const std::string& language = tags.front();
    // Must come before the table search, which has no "zh" row and would give Unknown.
    if (language == "zh") return ChineseFrom(tags);
    // Only the first subtag counts here, so "pt_BR" and "pt_PT" both give Portuguese.
    for (const LanguageEntry& e : kLanguages)
        if (e.code == language) return e.language;
    return SystemLanguage::Unknown;  // "c", "posix", "" and everything we do not know
}

SystemLanguage LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    auto get = [&](const char* name) -> std::string_view {
        // The default nullptr makes an empty std::function, which would throw if called, hence the
        // test.
        const char* v = getenv ? getenv(name) : std::getenv(name);
        // A string_view must not be built from a null pointer; an unset variable becomes empty and
        // is then treated like one set to nothing.
        return v != nullptr ? std::string_view(v) : std::string_view();
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = get(name);
        // An empty LC_ALL does not hide LANG: with LC_ALL="" and LANG="de_DE" the loop goes on to
        // "de_DE".
        if (!locale.empty()) break;
    }
    const std::string_view priority = get("LANGUAGE");
    const std::string base = Subtags(locale).front();  // "C.UTF-8" is the C locale too
    if (!priority.empty() && !locale.empty() && base != "c" && base != "posix") {
        std::size_t start = 0;
        // With "xx:de:fr", "xx" is Unknown, start moves to 3 and "de" returns German. If no entry
        // is known, the locale below decides.
        while (start <= priority.size()) {  // the first entry we can name wins
            const std::size_t end = std::min(priority.find(':', start), priority.size());
            const SystemLanguage l = LanguageFromLocale(priority.substr(start, end - start));
            if (l != SystemLanguage::Unknown) return l;
            start = end + 1;
        }
    }
    return LanguageFromLocale(locale);
}

SystemFacts& SystemFacts::Current() {
    TUMBRIX_ASSERT(g_current != nullptr, "SystemFacts::Current() used but no backend installed system facts");
    return *g_current;
}

bool SystemFacts::IsInstalled() {
    return g_current != nullptr;
}

// The initialiser saves the old pointer before the body overwrites it; the destructor depends on
// that order.
SystemFactsScope::SystemFactsScope(SystemFacts& facts) : previous_(g_current) {
    g_current = &facts;
}
SystemFactsScope::~SystemFactsScope() {
    g_current = previous_;
}

}  // namespace platform
