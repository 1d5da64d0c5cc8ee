// Slots of the effect pool: adoption, lookup by leading name, freeing and removal.
#include "game/presentation/effects/EffectCache.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

namespace {
// Keeps pooled effects in a vector of slots and moves each slot between in use and free. Effects
// enter through Init or Add already marked in use; Update frees a slot once its effect reports
// IsEnd, and GetCache activates a free one again. Searches run from the front, so the earliest
// matching slot wins. Objects are destroyed through the current world, and without one that step
// is skipped.
void DestroyObject(Effect& effect) {
    if (engine::World* world = engine::World::Current()) world->Destroy(&effect.GetGameObject());
}
}  // namespace

void EffectCache::EffectContainer::Activate() {
    use = true;
    if (Effect* live = effect.Get()) live->GetGameObject().SetActive(true);
}

void EffectCache::EffectContainer::Deactivate() {
    use = false;
    if (Effect* live = effect.Get()) {
        live->GetGameObject().SetActive(false);
        // Dropping the follow target here keeps the next caller's effect from moving after the
        // previous caller's object.
        live->SetFollow(nullptr);
    }
}

void EffectCache::Init(engine::Transform* root) {
    rootEffect = root;
    if (!root) return;
    // An effect nested deeper ends up directly beneath the root, because Add reparents each one.
    for (Effect* effect : root->GetGameObject().GetComponentsInChildren<Effect>(true)) Add(effect);
}

void EffectCache::Add(Effect* effect) {
    if (!effect || effect->IsDestroyed()) return;
    AddToList(effect);
    engine::Transform* root = rootEffect.Get();
    // An effect sitting on the root object itself is pooled but not reparented, since a transform
    // cannot be its own parent.
    if (root && root != &effect->GetTransform()) effect->GetTransform().SetParent(root, true);
}

// Overwrites the first slot whose effect is gone, whatever its use flag says, and grows the list
// only when there is none. The name is copied, so renaming the object later does not change how it
// is found.
void EffectCache::AddToList(Effect* effect) {
    for (EffectContainer& slot : effectList) {
        if (slot.HasEffect()) continue;
        slot.effectName = effect->GetGameObject().name;
        slot.use = true;
        slot.effect = effect;
        return;
    }
    effectList.push_back({true, effect->GetGameObject().name, effect});
}

Effect* EffectCache::GetCache(const std::string& effName) {
    for (EffectContainer& slot : effectList) {
        // The stored name must begin the request, not the reverse: a slot named "Hit" serves
        // "HitLarge", but a slot named "HitLarge" does not serve "Hit".
        if (slot.use || !slot.HasEffect() || !effName.starts_with(slot.effectName)) continue;
        slot.Activate();
        return slot.effect.Get();
    }
    return nullptr;
}

bool EffectCache::TryGetCache(const std::string& effName, Effect*& effect) {
    effect = GetCache(effName);
    return effect != nullptr;
}

// Unlike GetCache this compares whole names, so an effect stored as "Hit" and handed out for
// "HitLarge" is found here only as "Hit".
Effect* EffectCache::GetActiveCacheByIdentifier(const std::string& identifier) const {
    for (const EffectContainer& slot : effectList)
        if (slot.use && slot.HasEffect() && slot.effectName == identifier) return slot.effect.Get();
    return nullptr;
}

bool EffectCache::IsInUse(const Effect* effect) const {
    for (const EffectContainer& slot : effectList)
        if (slot.effect == effect && slot.HasEffect()) return slot.use;
    return false;
}

// Collects every matching slot first, because Add does not check whether an effect is already
// pooled and one effect may hold several slots.
void EffectCache::Remove(Effect* effect) {
    if (!effect || effect->IsDestroyed()) return;
    removeEffectList.clear();
    for (size_t i = 0; i < effectList.size(); ++i)
        if (effectList[i].effect == effect) removeEffectList.push_back(i);
    if (removeEffectList.empty()) {
        DestroyObject(*effect);
        return;
    }
    // Back to front, so the indices still to visit stay valid.
    for (auto it = removeEffectList.rbegin(); it != removeEffectList.rend(); ++it) {
        if (Effect* live = effectList[*it].effect.Get()) DestroyObject(*live);
        effectList.erase(effectList.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    removeEffectList.clear();
}

void EffectCache::Update() {
    // By index: deactivating runs the effect's own OnDisable, which might add to the pool.
    for (size_t i = 0; i < effectList.size(); ++i) {
        Effect* effect = effectList[i].effect.Get();
        if (effectList[i].use && effect && effect->IsEnd()) effectList[i].Deactivate();
    }
}

// The root is kept, so effects added afterwards are still parented under it.
void EffectCache::Cleanup() {
    for (EffectContainer& slot : effectList)
        if (Effect* effect = slot.effect.Get()) DestroyObject(*effect);
    effectList.clear();
}

}  // namespace game
