// Creating effects by name from the pool or their asset, releasing and freeing them.
#include "game/presentation/effects/EffectManager.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

namespace {
// Serves each request from the pool first and falls back to copying a prefab, which is loaded once
// and then kept by requested name. New copies join the pool already in use, and the per-frame
// Update lets the pool take back those that have ended. Names whose asset could not be turned into
// an effect are set aside, so later requests for them fail quietly.
constexpr std::string_view CLONE_SUFFIX = "(Clone)";

// The search resumes where the last suffix was cut, so "Spark(Clone)(Clone)" becomes "Spark". The
// pool stores this name, and a request for "Spark" does not begin with "Spark(Clone)", so a suffix
// left in place would keep the copy from being reused.
void RemoveCloneSuffixes(std::string& name) {
    for (size_t at = name.find(CLONE_SUFFIX); at != std::string::npos; at = name.find(CLONE_SUFFIX, at))
        name.erase(at, CLONE_SUFFIX.size());
}
}  // namespace

void EffectManager::Init() {
    if (ready) return;
    prefacCache.clear();
    effectCache = std::make_unique<EffectCache>();
    effectCache->Init(CacheRootTransform());
    ready = true;
}

engine::Transform* EffectManager::CacheRootTransform() {
    engine::Transform* root = cacheRoot.Get();
    return root ? root : &GetTransform();
}

Effect* EffectManager::Create(const std::string& effName) {
    // Lets Create work even when it is called before the manager awakes.
    Init();
    if (Effect* pooled = effectCache->GetCache(effName)) return pooled;
    std::shared_ptr<const engine::Prefab> prefab = Template(effName);
    if (!prefab) return nullptr;
    Effect* effect = Copy(effName, *prefab);
    if (!effect) return nullptr;
    // Runs once per copy; an effect that comes back from the pool is not initialised again.
    effect->Init();
    effectCache->Add(effect);
    return effect;
}

std::shared_ptr<const engine::Prefab> EffectManager::Template(const std::string& effName) {
    if (auto it = prefacCache.find(effName); it != prefacCache.end()) return it->second;
    if (unusableNames.contains(effName)) return nullptr;
    // A missing asset is not remembered: the next request looks for it, and warns, again.
    auto prefab = engine::Resources::LoadPrefab(EFFECT_PATH + effName);
    if (!prefab) {
        engine::Log::Warning("Prefab not found : Effects/{0}", effName);
        return nullptr;
    }
    prefacCache[effName] = prefab;
    return prefab;
}

// A copy under the manager's object, active from the start, named as the asset's root.
Effect* EffectManager::Copy(const std::string& effName, const engine::Prefab& prefab) {
    engine::World* world = engine::World::Current();
    engine::GameObject* copy = world ? world->Instantiate(prefab, &GetTransform()) : nullptr;
    if (!copy) {
        engine::Log::Error("Effect asset Effects/{0} could not be made", effName);
        unusableNames.insert(effName);
        prefacCache.erase(effName);
        return nullptr;
    }
    if (!copy->ActiveSelf()) copy->SetActive(true);
    RemoveCloneSuffixes(copy->name);
    Effect* effect = copy->GetComponent<Effect>();
    if (!effect) {
        engine::Log::Error("Effect asset Effects/{0} has no Effect component on its root", effName);
        world->Destroy(copy);
        unusableNames.insert(effName);
        // Template looks in prefacCache before unusableNames, so the prefab has to go too, or the
        // next request would copy it again.
        prefacCache.erase(effName);
    }
    return effect;
}

// The slot stays in use until the pool's Update sees that the effect has ended, so a Create before
// then cannot hand out the same object.
void EffectManager::Release(Effect* effect) {
    if (!effect || effect->IsDestroyed()) return;
    effect->Stop();
    effect->GetTransform().SetParent(CacheRootTransform(), true);
}

void EffectManager::Unload(Effect* effect) {
    if (!effect || effect->IsDestroyed() || !effectCache) return;
    effectCache->Remove(effect);
}

// Loaded prefabs stay in prefacCache, so a later Create can make new copies without loading them
// again.
void EffectManager::DestroyAll() {
    if (effectCache) effectCache->Cleanup();
}

void EffectManager::Cleanup() {
    if (effectCache) effectCache->Cleanup();
}

void EffectManager::Update() {
    if (effectCache) effectCache->Update();
}

void EffectManager::OnDestroy() {
    if (effectCache) effectCache->Cleanup();
}

void EffectManager::Serialize(engine::Fields& f) { f.Field("cacheRoot", cacheRoot); }

}  // namespace game
