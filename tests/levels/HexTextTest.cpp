// The optional hexadecimal encoding of level texts: one code unit of the text per hex group,
// decoding by pairs to ASCII. Cases from the level-file format plus multi-byte and broken input.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "levels/FileManager.h"
#include "tests/levels/BoardRows.h"

namespace tumbrix {
namespace {

TEST(HexText, EncodesEachCodeUnitAsUpperCaseHex) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{", "7B"},
        {"\xC3\xA9", "E9"},                // é: one code unit, two digits
        {"\x01", "01"},                    // always at least two digits
        {"\xE4\xB8\xAD", "4E2D"},          // U+4E2D: a unit above 0xFF gives four digits
        {"\xC4\x80", "100"},               // U+0100: three digits
        {"\xF0\x9F\x98\x80", "D83DDE00"},  // outside the BMP: two surrogate units
        {"\xFF", "FFFD"},                  // not UTF-8: the replacement character
        {"\xE4\xB8", "FFFDFFFD"},          // cut short
        {"", ""},
        {"{\"a\":1}", "7B2261223A317D"},
    };
    for (const auto& [text, hex] : cases) EXPECT_EQ(FileManager::ConvertTextToHex(text), hex) << hex;
}

TEST(HexText, DecodesPairsToAscii) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"7b", "{"},       {"7B", "{"}, {"7B2", "{"},  // the odd last digit is dropped
        {"C3A9", "??"},                                // bytes from 0x80 up are not ASCII
        {"7f80", "\x7f?"}, {"", ""},    {"4", ""},
    };
    for (const auto& [hex, text] : cases) EXPECT_EQ(FileManager::ConverHexToText(hex), text) << hex;
}

TEST(HexText, PairThatIsNotHexThrowsNamingItsOffset) {
    for (const std::string hex : {"zz", "7B7g", "7B 7", "0x7B"}) {
        EXPECT_THROW((void)FileManager::ConverHexToText(hex), std::invalid_argument) << hex;
    }
    try {
        (void)FileManager::ConverHexToText("7B7g");
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"7g\" at offset 2"), std::string::npos) << e.what();
    }
}

TEST(HexText, LevelTextsComeBackUnchanged) {
    EXPECT_EQ(FileManager::ConverHexToText(FileManager::ConvertTextToHex(test::kExampleText)),
              test::kExampleText);
}

}  // namespace
}  // namespace tumbrix
