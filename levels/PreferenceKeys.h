// Every key the game keeps in the preference store, with its type and default: the whole
// persistent surface of the game in one table. Progress keys come in families (a set prefix
// before "NextLevel", a level number after "Score-"), written as '*' patterns.
#pragma once

#include <span>

#include "platform/store/PreferenceTable.h"

namespace tumbrix {

std::span<const platform::PreferenceDeclaration> GamePreferenceKeys();

}  // namespace tumbrix
