// libFuzzer target: arbitrary bytes as the localization table's text. Loading never crashes;
// a refused text leaves the table as it was; an accepted one answers every lookup with a text
// (the key itself for what it lacks) in each of the three languages.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/runtime/Log.h"
#include "platform/ui/Localization.h"

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "localization reader invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const platform::ScopedLogSink quiet([](std::string_view, std::string_view) {});
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    platform::Localization table;
    if (!table.LoadFromText(R"({"k_known":{"English":"Known"}})")) Broken("the seed table is refused");
    const bool loaded = table.LoadFromText(text);
    if (!loaded && table.Get("k_known") != "Known") Broken("a refused text changed the table");
    for (const std::string_view language :
         {platform::Localization::kEnglish, platform::Localization::kChinese1,
          platform::Localization::kChinese2}) {
        table.SetLanguage(language);
        // The probe is a key the table lacks; the fuzzer may well have put any given key in it.
        std::string probe = "k_not_in_any_table_0";
        while (table.Has(probe)) probe += '_';
        if (table.Get(probe) != probe) Broken("a missing key does not show itself");
        (void)table.Get("k_known");
    }
    return 0;
}
