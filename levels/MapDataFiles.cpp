// MapData::Load and MapData::Save, declared with the board in core/MapData.h and defined here so
// that the core stays free of files. Both go through FileManager with plain (not hex) text.
#include <utility>

#include "core/MapData.h"
#include "levels/FileManager.h"
#include "levels/MapSavedData.h"

namespace tumbrix {

std::optional<MapData> MapData::Load(const std::string& filename) {
    std::optional<MapSavedData> record = FileManager::LoadResources(filename, false);
    if (!record) return std::nullopt;
    return std::move(*record).ToMapData();
}

void MapData::Save(const MapData* mapData, const std::string& filename) {
    if (mapData == nullptr) return;
    MapSavedData record;
    record.ConvertFrom(*mapData);
    FileManager::SaveResources(record, filename, false);
}

}  // namespace tumbrix
