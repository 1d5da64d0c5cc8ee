// UIRegistry: one world's enabled canvases and event systems, each in the order they were
// enabled. Each world owns its registry (World::System); canvases and event systems enter the
// registry of their own object's world when enabled and leave it when disabled.
#pragma once

#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Canvas;
class EventSystem;
class World;

class UIRegistry {
public:
    // The world's registry, made on first use.
    static UIRegistry& Of(World& world);
    // The world's registry, or null when nothing in it has enabled a canvas or event system.
    static UIRegistry* Find(const World& world);

    // Destroyed ones read null and are skipped by the readers.
    std::vector<Handle<Canvas>> canvases;
    std::vector<Handle<EventSystem>> eventSystems;
};

}  // namespace engine
