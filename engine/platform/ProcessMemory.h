// ProcessMemory: how much memory this process holds, as the operating system counts it.
#pragma once

#include <cstdint>

namespace engine {

class ProcessMemory {
public:
    // The resident set in bytes (pages in RAM, from /proc/self/statm); 0 when the system
    // does not say.
    static uint64_t ResidentBytes();
};

}  // namespace engine
