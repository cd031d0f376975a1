// The level catalogue: the five level sets, the file name of a level, the set's key prefix for
// stored progress, its display-name key and its last level index. Stateless: class operations.
// Any set value outside 0..4 is treated as Before everywhere. The display text comes from a
// replaceable text-for-key function (the localization table plugs in there); no UI dependency.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tumbrix {

class MapName {
public:
    enum class MapType : std::int32_t {
        Before = 0,
        Easy = 1,
        Normal = 2,
        Hard = 3,
        VeryHard = 4,
    };

    // Text for a localization key; the default gives the key itself.
    using TextForKey = std::function<std::string(std::string_view key)>;

    MapName() = delete;

    // "<folder>/<format>": e.g. (Easy, 0) -> "1-Easy/EasyBoard-0000", (Normal, 12345) ->
    // "2-Normal/NormalBoard-12345". The index has at least four digits; a negative one is written
    // "-" followed by at least four digits.
    static std::string Filename(MapType type, std::int32_t index);
    // The set's prefix followed by key; Before (and values outside 1..4) give key unchanged.
    static std::string Key(MapType type, std::string_view key);
    // Localization key of the set's name: "k_beforeLevel", "k_easyLevel", ...
    static std::string_view NameKey(MapType type);
    // The set's name in the current language: TextForKey(NameKey(type)).
    static std::string DifficultName(MapType type);
    // Last level index (levels - 1): Before 59, Easy 29, Normal 29, Hard 9, VeryHard 9.
    static std::int32_t LastLevelIndex(MapType type);
    // Folder of the set's level files: "0-BeforeMap", "1-Easy", ...
    static std::string_view Folder(MapType type);

    // Replaces the text-for-key function; an empty one returns to the default. Returns the
    // previous one (empty when it was the default).
    static TextForKey SetTextForKey(TextForKey textForKey);
};

}  // namespace tumbrix
