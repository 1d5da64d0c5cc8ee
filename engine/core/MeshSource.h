// MeshSource: what an object offers of its CPU mesh to code that reads geometry without
// drawing it. Navigation bakes its floors from it; the render layer's MeshFilter fills it, so
// navigation needs no part of rendering. Found on an object with GetComponent<MeshSource>().
#pragma once

#include "engine/core/MeshData.h"

namespace engine {

class MeshSource {
public:
    virtual const MeshData& Mesh() const = 0;

protected:
    ~MeshSource() = default;  // owned as the component that implements it, never through this
};

}  // namespace engine
