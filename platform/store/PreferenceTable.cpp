// Pattern matching of preference keys against the game's declaration table.
// Relies on nothing but PreferenceStore's key listing.
#include "platform/store/PreferenceTable.h"

#include <algorithm>

namespace platform {

bool KeyMatches(std::string_view pattern, std::string_view key) {
    // Iterative glob with one backtrack point: linear enough for keys of a few dozen characters.
    std::size_t p = 0, k = 0;
    std::size_t starP = std::string_view::npos, starK = 0;
    while (k < key.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starK = k;
        } else if (p < pattern.size() && pattern[p] == key[k]) {
            ++p;
            ++k;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            k = ++starK;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

const PreferenceDeclaration* FindDeclaration(std::span<const PreferenceDeclaration> table,
                                             std::string_view key) {
    auto it = std::find_if(table.begin(), table.end(),
                           [key](const PreferenceDeclaration& d) { return KeyMatches(d.pattern, key); });
    return it == table.end() ? nullptr : &*it;
}

std::vector<std::string> UndeclaredKeys(const PreferenceStore& store,
                                        std::span<const PreferenceDeclaration> table) {
    std::vector<std::string> out;
    for (const std::string& key : store.Keys()) {
        const PreferenceDeclaration* d = FindDeclaration(table, key);
        if (d == nullptr || store.TypeOf(key) != d->type) out.push_back(key);
    }
    return out;
}

}  // namespace platform
