// Engine invariant checks: TUMBRIX_ASSERT(cond, msg) aborts with a message when a broken
// invariant is found (misuse of the runtime, not bad data). Active in every build type so death
// tests and CI see the same behaviour. Bad data never goes through here: it logs and falls back.
#pragma once

namespace platform::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}

#define TUMBRIX_ASSERT(cond, msg)                                                        \
    do {                                                                                 \
        if (!(cond)) ::platform::detail::AssertFailed(#cond, (msg), __FILE__, __LINE__); \
    } while (false)
