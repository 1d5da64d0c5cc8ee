// Resident memory from /proc/self/statm (its second field, in pages).
#include "engine/platform/ProcessMemory.h"

#include <unistd.h>

#include <fstream>

namespace engine {

uint64_t ProcessMemory::ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t sizePages = 0, residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) return 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pageSize > 0 ? residentPages * static_cast<uint64_t>(pageSize) : 0;
}

}  // namespace engine
