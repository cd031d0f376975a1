// Reading and writing level records: packaged resources, files, the app's data folder and an
// optional hexadecimal text encoding. Stateless: class operations only. Specialised to the one
// record the game stores (MapSavedData) rather than generic, because the strict reader is
// specific to the level format. Relies on levels/LevelText.h and levels/ResourceText.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "levels/MapSavedData.h"

namespace tumbrix {

class FileManager {
public:
    FileManager() = delete;

    // The packaged level of that resource path (no extension), or nothing when there is no such
    // resource (or the path is refused, see levels/ResourceText.h). isEncode: the text is hex.
    // Throws LevelFileError naming the resource when it exists but is broken.
    static std::optional<MapSavedData> LoadResources(const std::string& filename, bool isEncode);

    // Save(record, AuthoringPath(filename), isEncode): where the editor saves. A filename that is
    // not a safe resource path throws. Below a folder given to SetAuthoringFolder the missing
    // folders are made; the default folder is not (missing, it means the editor runs elsewhere).
    static void SaveResources(const MapSavedData& record, const std::string& filename, bool isEncode);
    // The editor's authoring folder: "Assets/Resources" (relative to the working folder, the
    // repository's packaged levels) until set; an empty folder returns to that default.
    static void SetAuthoringFolder(std::string folder);
    static std::string AuthoringFolder();
    // Whether saving makes missing folders (a folder was given to SetAuthoringFolder).
    static bool MakesAuthoringFolders();
    // AuthoringFolder() + "/" + filename + ".json".
    static std::string AuthoringPath(const std::string& filename);

    // Writes the compact text (hex when isEncode) to path, replacing any file there. Atomic: the
    // text goes to a temporary file in the same folder, is synced, then renamed over path and the
    // folder synced, so a crash leaves the old file or the new one. Throws LevelFileError naming path on any
    // failure (missing folder, no permission); the folder is never created.
    static void Save(const MapSavedData& record, const std::string& path, bool isEncode);

    // Removes what killed saves left in folder and the folders below it: files named
    // "NAME.json.tmp-PID-N" whose process PID no longer runs (one log line each). A running
    // process's temporary files, this one's included, and every other file stay. Returns how
    // many were removed; a missing folder removes nothing.
    static int RemoveStaleSaveFiles(const std::string& folder);

    // The record in the file at path. Throws LevelFileError naming path when the file is missing,
    // unreadable, over the size limit or broken.
    static MapSavedData Load(const std::string& path, bool isEncode);

    // The app's private, persistent data folder joined with name. On Linux:
    // $XDG_DATA_HOME/tumbrix when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/tumbrix,
    // else ./tumbrix. The folder is not created here.
    static std::string DocumentPath(const std::string& name);
    // Replaces the data folder (tests, portable installs); an empty folder returns to the default.
    static void SetDocumentFolder(std::string folder);

    // parent + "/" + file.
    static std::string AddPath(const std::string& parent, const std::string& file);

    // Whether a regular file exists at path (a folder is not a file).
    static bool isFileExit(const std::string& path);

    // Each UTF-16 code unit of the text (decoded from UTF-8; a byte that is not valid UTF-8 gives
    // U+FFFD) as upper-case hexadecimal of at least two digits, no separators: "{" -> "7B",
    // "\u00e9" -> "E9", U+4E2D -> "4E2D".
    static std::string ConvertTextToHex(std::string_view text);
    // Pairs of hex digits (either case) to bytes, an odd last digit dropped; bytes 0x80 and up
    // become "?". Throws std::invalid_argument naming the offset of a pair that is not hex.
    static std::string ConverHexToText(std::string_view hex);
};

}  // namespace tumbrix
