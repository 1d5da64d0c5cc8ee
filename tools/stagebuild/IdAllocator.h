// IdAllocator: the local ids of one generated scene file, handed out in order from 1.
#pragma once

#include <cstdint>

namespace stagebuild {

class IdAllocator {
public:
    int64_t Next() { return next++; }

private:
    int64_t next = 1;
};

}  // namespace stagebuild
