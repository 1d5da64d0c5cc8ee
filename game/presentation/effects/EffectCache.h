// EffectCache: the effect pool. Each slot holds one effect object under the cache root and
// whether it is handed out. A request is served by the first free slot whose stored name the
// requested name begins with, so no effect name may begin with another's. Ended effects are
// freed by Update (once per frame): their objects go inactive until handed out again.
// Slots are never dropped except by Remove and Cleanup; a slot whose effect was destroyed
// by someone else serves nothing and is refilled by the next effect that enters the pool.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/presentation/effects/Effect.h"

namespace game {

class EffectCache {
public:
    // Adopts every effect already under root (inactive ones included) as a slot in use; the
    // first Update frees those that do not play.
    void Init(engine::Transform* root);
    // Puts a live effect in a slot marked in use and parents it under the root, keeping its
    // place in the world. Nothing for none or a destroyed effect.
    void Add(Effect* effect);
    // The first free slot's effect whose stored name begins the request, made active and
    // marked in use; null when there is none.
    Effect* GetCache(const std::string& effName);
    bool TryGetCache(const std::string& effName, Effect*& effect);
    // The first effect in use whose stored name is exactly the identifier, or null.
    Effect* GetActiveCacheByIdentifier(const std::string& identifier) const;
    // Drops every slot of this effect and destroys its object (also when no slot holds it).
    void Remove(Effect* effect);
    // Frees every slot in use whose effect has ended.
    void Update();
    // Destroys every pooled object and empties the pool.
    void Cleanup();
    void Dispose() { Cleanup(); }

    engine::Transform* Root() const { return rootEffect.Get(); }
    size_t SlotCount() const { return effectList.size(); }
    bool IsInUse(const Effect* effect) const;

private:
    class EffectContainer {
    public:
        bool use = false;
        std::string effectName;  // the object's name when it entered the slot
        engine::Handle<Effect> effect;

        bool HasEffect() const { return effect.Get() != nullptr; }
        void Activate();
        void Deactivate();
    };

    void AddToList(Effect* effect);

    engine::Handle<engine::Transform> rootEffect;
    std::vector<EffectContainer> effectList;
    std::vector<size_t> removeEffectList;  // scratch for Remove: indices into effectList
};

}  // namespace game
