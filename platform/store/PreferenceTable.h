// The mechanism behind the game's one table of preference keys: a declaration per key (or per
// family of keys, such as a set prefix before "NextLevel" or a level number after "Score-"),
// with its type and default, so the whole persistent surface of the game is visible in one file.
// Relies on PreferenceStore for the check of a store's contents. The table itself belongs to
// the game (its own folders); this header holds no keys.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PreferenceDeclaration.h"
#include "platform/store/PreferenceStore.h"

namespace platform {

// Whether key matches pattern ('*' as above; every other character matches itself).
bool KeyMatches(std::string_view pattern, std::string_view key);

// The first declaration of the table that matches key, or nullptr.
const PreferenceDeclaration* FindDeclaration(std::span<const PreferenceDeclaration> table,
                                             std::string_view key);

// Keys held by the store that no declaration covers, or that hold the other type than the one
// declared: what a game test checks after a scripted session to keep the table complete.
std::vector<std::string> UndeclaredKeys(const PreferenceStore& store,
                                        std::span<const PreferenceDeclaration> table);

}  // namespace platform
