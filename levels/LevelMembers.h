// What a level file's reader passes over quietly: it takes a missing member as 0 (or empty),
// ignores names it does not know and keeps the last of two members of one name, so a misspelt
// "sate" or an empty start object {} still reads, as position (0, 0, 0). The checks that authors
// see (`tumbrix-levels check`, the editor's check of the level it opened) name each such member
// as a problem of the file. The game's reading is unchanged. JSON only; no file access.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tumbrix {

// One line per missing, unknown (with the member it is probably meant to be) or repeated member
// of the level object and of its start and goal positions, in the order of the text; empty for
// a complete file, and for a text that is not a JSON object (the reader reports that). A repeated
// member is named where it repeats; the unknown and missing ones of an object at its end.
std::vector<std::string> LevelMemberProblems(std::string_view text);

}  // namespace tumbrix
