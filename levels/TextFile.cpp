// Reading a level file whole, with the size limit checked first. Standard library only.
#include "levels/TextFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "levels/LevelFileError.h"
#include "levels/LevelText.h"

namespace tumbrix {

// Loads a level file in one read after checking its type and size, keeping "no such file" (an
// empty result) apart from "there but unusable" (an exception naming the source).
std::optional<std::string> ReadLevelTextFile(const std::string& path, const std::string& source) {
    std::error_code error;
    // A failed query also counts as not regular, so a missing folder gives nothing instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error) throw LevelFileError(source, "cannot read the file: " + error.message());
    if (size > kMaxLevelTextBytes)
        throw LevelFileError(source, "the file is " + std::to_string(size) +
                                         " bytes; a level file is at most " +
                                         std::to_string(kMaxLevelTextBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelFileError(source, "cannot open the file");
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // If the file shrank after it was measured, the read comes up short; trimming to the count
    // keeps padding zeros out of the text, and only a real stream error is refused below.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw LevelFileError(source, "cannot read the file");
    return text;
}

}  // namespace tumbrix
