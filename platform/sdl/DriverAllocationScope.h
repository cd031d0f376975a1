// Marks a stretch of calls into the GL driver whose own allocations are not ours to account
// for: in sanitizer builds, LeakSanitizer ignores what is allocated on this thread meanwhile.
// Why: Mesa's llvmpipe allocates from code it compiles at run time, which LeakSanitizer cannot
// name, so no suppression list can match those blocks. Elsewhere this does nothing. Keep the
// scopes tight around driver calls so the game's own leaks are still found.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define TUMBRIX_HAS_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUMBRIX_HAS_LSAN 1
#endif
#endif

#ifdef TUMBRIX_HAS_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace platform::sdl {

class DriverAllocationScope {
public:
#ifdef TUMBRIX_HAS_LSAN
    DriverAllocationScope() {
        __lsan_disable();
    }
    ~DriverAllocationScope() {
        __lsan_enable();
    }
#else
    // Not defaulted: a scope object is never an "unused variable".
    DriverAllocationScope() {}
    ~DriverAllocationScope() {}
#endif
    DriverAllocationScope(const DriverAllocationScope&) = delete;
    DriverAllocationScope& operator=(const DriverAllocationScope&) = delete;
};

}  // namespace platform::sdl
