// One row of a table of preference keys: a key (or a '*' pattern for a family of keys) with its
// type and default. The store checks the values it reads against such a table; PreferenceTable.h
// holds the matching rules. Plain values only.
#pragma once

#include <string_view>

namespace platform {

enum class PreferenceType { Int, String };

struct PreferenceDeclaration {
    // The key, or a pattern in which '*' stands for any run of characters (also none), e.g.
    // "*NextLevel" for every set's NextLevel key, "*Score-*" for every level's score.
    std::string_view pattern;
    PreferenceType type = PreferenceType::Int;
    int intDefault = 0;
    std::string_view stringDefault = {};
    std::string_view meaning = {};
};

}  // namespace platform
