// While one lives, LeakSanitizer ignores allocations made on this thread. Tests that open a
// GL window hold one for the window's whole life: Mesa and SDL keep a few small allocations
// at exit, and the driver is unloaded by then, so its frames cannot be matched by a
// suppression. Memory errors are still caught; only leak reports are skipped.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::testing {

class DriverLeakGuard {
public:
    DriverLeakGuard() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~DriverLeakGuard() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    DriverLeakGuard(const DriverLeakGuard&) = delete;
    DriverLeakGuard& operator=(const DriverLeakGuard&) = delete;
};

}  // namespace engine::testing
