// While one lives, LeakSanitizer ignores allocations made on this thread. Tests that open a
// GL window hold one for the window's whole life: Mesa and SDL keep a few small allocations
// at exit, and the driver is unloaded by then, so its frames cannot be matched by a
// suppression. Memory errors are still caught; only leak reports are skipped.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define RAILWALK_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RAILWALK_LSAN 1
#endif
#endif
#if defined(RAILWALK_LSAN)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::testing {

class DriverLeakGuard {
public:
    DriverLeakGuard() {
#if defined(RAILWALK_LSAN)
        __lsan_disable();
#endif
    }
    ~DriverLeakGuard() {
#if defined(RAILWALK_LSAN)
        __lsan_enable();
#endif
    }
    DriverLeakGuard(const DriverLeakGuard&) = delete;
    DriverLeakGuard& operator=(const DriverLeakGuard&) = delete;
};

}  // namespace engine::testing
