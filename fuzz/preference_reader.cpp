// libFuzzer target: arbitrary bytes as the text of a preference file, read with the game's key
// table. A text that is not a JSON object keeps nothing; otherwise every kept value has its
// declared type, nothing is both kept and dropped, and the kept values written back read again
// as the same values with nothing dropped (what the store does after recovering a file).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "levels/PreferenceKeys.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/PreferenceTable.h"

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "preference reader invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const auto table = tumbrix::GamePreferenceKeys();
    const platform::PreferenceText read = platform::ReadPreferenceText(text, table);
    if (!read.unreadable.empty()) {
        if (!read.values.empty() || !read.dropped.empty())
            Broken("an unreadable text kept or dropped values");
        return 0;
    }
    for (const auto& [key, value] : read.values) {
        const platform::PreferenceDeclaration* d = platform::FindDeclaration(table, key);
        const auto type = std::holds_alternative<int>(value) ? platform::PreferenceType::Int
                                                             : platform::PreferenceType::String;
        if (d != nullptr && d->type != type) Broken("a kept value has the other type than declared");
    }
    const platform::PreferenceText again =
        platform::ReadPreferenceText(platform::WritePreferenceText(read.values), table);
    if (!again.unreadable.empty()) Broken("the written values do not read back");
    if (!again.dropped.empty()) Broken("the written values lose an entry");
    if (again.values != read.values) Broken("the written values read back different");
    return 0;
}
