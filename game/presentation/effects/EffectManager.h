// EffectManager: the scene's effect service. Create hands out a pooled effect by name, or a
// new copy of the asset "Effects/<name>"; the caller plays it at once (an effect not played
// before the next frame counts as ended and goes back to the pool). Ended effects are freed
// once per frame; the pool's objects live under the cache root and go with the scene.
// A missing asset yields none and is warned about at every request; an asset whose root has
// no Effect is reported once and then yields none for the manager's life.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/Resources.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/core/SingletonComponent.h"
#include "game/presentation/effects/Effect.h"
#include "game/presentation/effects/EffectCache.h"

namespace game {

class EffectManager : public SingletonComponent<EffectManager> {
public:
    static constexpr const char* EFFECT_PATH = "Effects/";

    // The pool's parent object; when unset, the manager's own object.
    engine::Handle<engine::Transform> cacheRoot;

    // Once; later calls do nothing. Runs when the manager awakes.
    void Init();
    Effect* Create(const std::string& effName);
    // Stops the effect and puts it back under the cache root; the next frame's pass frees it.
    void Release(Effect* effect);
    // Takes the effect out of the pool and destroys it.
    void Unload(Effect* effect);
    void DestroyAll();
    void Cleanup();

    const EffectCache* Cache() const { return effectCache.get(); }

    void Awake() override { Init(); }
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& fields) override;

private:
    std::shared_ptr<const engine::Prefab> Template(const std::string& effName);
    Effect* Copy(const std::string& effName, const engine::Prefab& prefab);
    engine::Transform* CacheRootTransform();

    std::unordered_map<std::string, std::shared_ptr<const engine::Prefab>> prefacCache;
    std::unordered_set<std::string> unusableNames;  // assets without an Effect: reported once, never copied again
    std::unique_ptr<EffectCache> effectCache;
    bool ready = false;
};

}  // namespace game
