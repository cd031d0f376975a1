// libFuzzer target: arbitrary bytes pasted as a share code, the way My levels and
// `tumbrix-levels decode` read one. Reading never throws; a name that comes out is already safe
// (made safe again it stays the same, it has no path separator and at most the allowed length);
// a level that comes out is shared again under its name and reads back as the same level and
// name. Also every input as a name: SafeLevelName keeps its promises.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "levels/ShareCode.h"

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "share code invariant broken: %s\n", what);
    std::abort();
}

std::size_t CodePoints(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void CheckName(const std::string& name) {
    if (tumbrix::SafeLevelName(name) != name) Broken("a safe name changes when made safe again");
    if (CodePoints(name) > tumbrix::kMaxLevelNameChars) Broken("a safe name is too long");
    if (name.find_first_of("/\\:*?\"<>|") != std::string::npos) Broken("a safe name holds a separator");
    if (!name.empty() && (name.front() == '.' || name.front() == ' ' || name.back() == ' '))
        Broken("a safe name starts with a dot or a space");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    CheckName(tumbrix::SafeLevelName(input));

    const tumbrix::DecodedCode decoded = tumbrix::ReadShareCode(input);
    if (decoded.fault != tumbrix::CodeFault::None) {
        if (decoded.problem.empty()) Broken("a refused code has no reason for the log");
        return 0;
    }
    CheckName(decoded.name);
    const tumbrix::DecodedCode again =
        tumbrix::ReadShareCode(tumbrix::MakeShareCode(decoded.record, decoded.name));
    if (again.fault != tumbrix::CodeFault::None) Broken("a level shared again is refused");
    if (!(again.record == decoded.record)) Broken("a level shared again reads back different");
    if (again.name != decoded.name) Broken("a name shared again reads back different");
    return 0;
}
