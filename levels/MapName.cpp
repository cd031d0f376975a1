// The catalogue table of the level sets and the operations on it. The VeryHard key prefix is
// "Veryhard-" (lower-case h) while its folder is "4-VeryHard": stored progress depends on both.
// Relies on FileManager::AddPath for the join.
#include "levels/MapName.h"

#include <cstdlib>
#include <utility>

#include "levels/FileManager.h"

namespace tumbrix {
namespace {

struct SetRow {
    std::string_view folder;
    std::string_view fileStem;  // written before the zero-padded index
    std::string_view keyPrefix;
    std::string_view nameKey;
    std::int32_t lastLevelIndex;
};

constexpr SetRow kSets[] = {
    {"0-BeforeMap", "Board-", "", "k_beforeLevel", 59},
    {"1-Easy", "EasyBoard-", "Easy-", "k_easyLevel", 29},
    {"2-Normal", "NormalBoard-", "Normal-", "k_normalLevel", 29},
    {"3-Hard", "HardBoard-", "Hard-", "k_hardLevel", 9},
    {"4-VeryHard", "VeryHardBoard-", "Veryhard-", "k_veryHardLevel", 9},
};

const SetRow& Row(MapName::MapType type) {
    const auto value = static_cast<std::int32_t>(type);
    return (value >= 0 && value <= 4) ? kSets[value] : kSets[0];
}

MapName::TextForKey& CustomTextForKey() {
    static MapName::TextForKey textForKey;
    return textForKey;
}

std::string ZeroPadded(std::int32_t index) {
    const bool negative = index < 0;
    std::string digits = std::to_string(negative ? -static_cast<std::int64_t>(index) : std::int64_t{index});
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

}  // namespace

std::string MapName::Filename(MapType type, std::int32_t index) {
    const SetRow& row = Row(type);
    return FileManager::AddPath(std::string(row.folder), std::string(row.fileStem) + ZeroPadded(index));
}

std::string MapName::Key(MapType type, std::string_view key) {
    return std::string(Row(type).keyPrefix) + std::string(key);
}

std::string_view MapName::NameKey(MapType type) {
    return Row(type).nameKey;
}

std::string MapName::DifficultName(MapType type) {
    const std::string_view key = NameKey(type);
    return CustomTextForKey() ? CustomTextForKey()(key) : std::string(key);
}

std::int32_t MapName::LastLevelIndex(MapType type) {
    return Row(type).lastLevelIndex;
}

std::string_view MapName::Folder(MapType type) {
    return Row(type).folder;
}

MapName::TextForKey MapName::SetTextForKey(TextForKey textForKey) {
    return std::exchange(CustomTextForKey(), std::move(textForKey));
}

}  // namespace tumbrix
