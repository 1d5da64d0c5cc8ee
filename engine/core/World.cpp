// World: the frame, scene loading, object creation and deferred destruction.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {
World* g_current = nullptr;
constexpr size_t PREFETCH_AHEAD = 8;  // components; about what the walk does while one line comes
}

struct World::PendingOperation {
    std::shared_ptr<SceneOperation> op;
    bool unload = false;
    int step = 0;
    std::shared_ptr<const Json> file;
};

World::World() : routines(std::make_unique<RoutineRunner>()), tweens(std::make_unique<TweenRunner>()) {
    previous = g_current;
    g_current = this;
    Time::Reset();
}

World::~World() {
    DestroyImmediateForShutdown();
    routines.reset();
    tweens.reset();
    // Last the systems: everything that registered with them has gone.
    systems.clear();
    owned.Clear();
    g_current = previous;
}

World* World::Current() { return g_current; }

// One frame. Each phase finishes before the next begins. Objects destroyed during the frame
// are flushed last (phase 9), so no list is changed while it is being walked; the one other
// flush is a scene unload's, in phase 2, where no walk is under way.
void World::RunFrame(float rawDeltaTime) {
    Time::BeginFrame(rawDeltaTime);
    PhaseInput();           // 1. events, devices, action callbacks
    PhaseSceneLoading();    // 2. one step of the oldest pending load or unload
    PhaseFixedSteps();      // 3. FixedUpdate + physics per 0.02 s of scaled time
    PhaseStartAndUpdate();  // 4. Start for newly active components, then Update
    PhaseRoutines();        // 5. routines resume
    PhaseAnimation();       // 6. tweens, timelines, animation graphs, navigation agents
    PhaseLateUpdate();      // 7. LateUpdate, then the camera brain sees final positions
    PhaseRender();          // 8. draw (the null backend does nothing)
    PhaseDestroy();         // 9. deferred destroys, then release of unused assets
}

// Only the components whose class overrides the hook, in creation order, so a frame costs what
// runs, not what exists. Components added during the walk wait for the next one; removed ones
// are skipped (null); a destroy-pending, disabled or inactive one is passed over.
template <typename Call>
void World::EachRunningComponent(FrameHook hook, Call call) {
    const std::vector<Component*>& list = hooked[static_cast<size_t>(hook)];
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // The components lie apart on the heap: ask for one a few places ahead while this one
        // runs, so its flags are in cache when the walk gets there.
        if (i + PREFETCH_AHEAD < count) __builtin_prefetch(list[i + PREFETCH_AHEAD]);
        Component* c = list[i];
        if (c && c->started && c->IsActiveAndEnabled()) call(*c);
    }
}

// A snapshot, so a system may add or remove systems while it runs.
template <typename Call>
void World::EachSystem(Call call) {
    for (FrameSystem* s : std::vector<FrameSystem*>(systems)) call(*s);
}

void World::PhaseInput() {
    EachSystem([this](FrameSystem& s) { s.OnInput(*this); });
}

void World::PhaseSceneLoading() {
    if (operations.empty()) return;
    if (StepOperation(*operations.front())) operations.erase(operations.begin());
}

void World::PhaseFixedSteps() {
    fixedAccumulator += Time::DeltaTime();
    while (fixedAccumulator + 1e-6f >= Time::FIXED_DELTA_TIME) {
        fixedAccumulator -= Time::FIXED_DELTA_TIME;
        EachRunningComponent(FrameHook::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
        EachSystem([this](FrameSystem& s) { s.OnPhysicsStep(*this); });
    }
    if (fixedAccumulator < 0.0f) fixedAccumulator = 0.0f;
}

void World::PhaseStartAndUpdate() {
    StartQueuedComponents();
    EachRunningComponent(FrameHook::Update, [](Component& c) { c.Update(); });
}

// Start may activate more components; they start in this same pass.
void World::StartQueuedComponents() {
    for (size_t i = 0; i < startQueue.size(); ++i) {
        Component* c = startQueue[i].Get();
        if (!c || c->started || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        c->Start();
    }
    std::erase_if(startQueue, [](const Handle<Component>& h) {
        Component* c = h.Get();
        return !c || c->started;
    });
}

void World::PhaseRoutines() { routines->Update(); }

void World::PhaseAnimation() {
    tweens->Update();
    EachSystem([this](FrameSystem& s) { s.OnAnimate(*this); });
    EachSystem([this](FrameSystem& s) { s.OnNavigate(*this); });
}

void World::PhaseLateUpdate() {
    EachRunningComponent(FrameHook::LateUpdate, [](Component& c) { c.LateUpdate(); });
    EachSystem([this](FrameSystem& s) { s.OnCamera(*this); });
}

void World::PhaseRender() {
    EachSystem([this](FrameSystem& s) { s.OnRender(*this); });
}

void World::PhaseDestroy() {
    FlushDestroys();
    routines->PurgeDead();
    if (componentsDirty) CompactComponents();
    if (releaseAssetsRequested) {
        releaseAssetsRequested = false;
        Resources::ReleaseUnused();
    }
}

// --- components ---------------------------------------------------------------------------

void World::RegisterComponent(Component* component) {
    component->worldIndex = static_cast<uint32_t>(components.size());
    components.push_back(component);
    for (size_t h = 0; h < FRAME_HOOK_COUNT; ++h) {
        if (!(component->frameHooks & HookBit(static_cast<FrameHook>(h)))) continue;
        component->hookIndex[h] = static_cast<uint32_t>(hooked[h].size());
        hooked[h].push_back(component);
    }
    ++liveComponents;
    ++componentsRevision;
}

void World::UnregisterComponent(Component* component) {
    size_t i = component->worldIndex;
    if (i < components.size() && components[i] == component) {
        components[i] = nullptr;
        for (size_t h = 0; h < FRAME_HOOK_COUNT; ++h) {
            const size_t k = component->hookIndex[h];
            if (k < hooked[h].size() && hooked[h][k] == component) hooked[h][k] = nullptr;
        }
        --liveComponents;
        ++componentsRevision;
        componentsDirty = true;
    }
}

size_t World::HookedComponentCount(FrameHook hook) const {
    const auto& list = hooked[static_cast<size_t>(hook)];
    return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const Component* c) { return c != nullptr; }));
}

void World::QueueStart(Component* component) { startQueue.emplace_back(component); }

void World::CompactComponents() {
    size_t out = 0;
    for (size_t i = 0; i < components.size(); ++i) {
        if (!components[i]) continue;
        components[i]->worldIndex = static_cast<uint32_t>(out);
        components[out++] = components[i];
    }
    components.resize(out);
    for (size_t h = 0; h < FRAME_HOOK_COUNT; ++h) {
        auto& list = hooked[h];
        size_t kept = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->hookIndex[h] = static_cast<uint32_t>(kept);
            list[kept++] = c;
        }
        list.resize(kept);
    }
    componentsDirty = false;
}

// --- objects ------------------------------------------------------------------------------

GameObject* World::CreateGameObject(const std::string& name, Transform* parent) {
    if (!parent && !activeScene) CreateScene("Untitled");
    auto owned = std::make_unique<GameObject>(name);
    GameObject* object = owned.get();
    if (parent) {
        GameObject& p = parent->GetGameObject();
        object->SetParentObject(&p);
        object->scene = p.scene;
        p.children.push_back(std::move(owned));
    } else {
        object->scene = activeScene;
        activeScene->roots.push_back(std::move(owned));
    }
    object->RefreshActiveInHierarchy();
    RegisterComponent(object->transform);
    object->live = true;
    if (object->ActiveInHierarchy()) object->PropagateActivation(true);
    return object;
}

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.root) return nullptr;
    Scene* scene = parent ? parent->GetGameObject().GetScene() : activeScene;
    if (!scene) scene = &CreateScene("Untitled");
    LoadContext context;
    context.file = prefab.key;
    // "(Clone)" is appended before Awake, so Awake sees the final name.
    return SceneBuilder::BuildTree(*prefab.root, *scene, parent, context, "(Clone)");
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    LoadContext writeContext;
    Json node = SceneBuilder::WriteTree(original, writeContext);
    Scene* scene = parent ? parent->GetGameObject().GetScene() : (original.GetScene() ? original.GetScene() : activeScene);
    LoadContext context;
    context.file = original.name;
    return SceneBuilder::BuildTree(node, *scene, parent, context, "(Clone)");
}

void World::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Everything below goes with it: mark the whole subtree so handles read null at once.
        MarkDestroyed(*go);
        pendingDestroys.push_back({object->SlotIndex(), object->SlotGeneration(), true});
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c == &c->GetGameObject().GetTransform()) {
            Log::Error("Destroy: a transform cannot be destroyed alone; destroy '{0}' instead", c->GetGameObject().name);
            return;
        }
        c->MarkDestroyed();
        pendingDestroys.push_back({object->SlotIndex(), object->SlotGeneration(), false});
    }
}

void World::MarkDestroyed(GameObject& object) {
    object.MarkDestroyed();
    for (auto& c : object.components) c->MarkDestroyed();
    for (auto& child : object.children) MarkDestroyed(*child);
}

// Destroying may queue more (OnDestroy destroying others): flush until empty. Each batch calls
// OnDisable and OnDestroy for what it holds, in the order the destroys were asked for, then frees
// it all in the same order; between those steps nothing of the batch has gone yet, but all of it
// reads as destroyed, as it has since Destroy.
void World::FlushDestroys() {
    FreeScratch scratch = std::exchange(freeScratch, {});  // a flush inside a flush starts its own
    while (!pendingDestroys.empty()) {
        std::vector<PendingDestroy>& batch = scratch.batch;
        batch.clear();
        batch.swap(pendingDestroys);
        for (const PendingDestroy& pending : batch) {
            Object* object = pending.Resolve();
            if (!object) continue;
            if (pending.isObject) CallDestroyCallbacks(static_cast<GameObject&>(*object));
            else CallDestroyCallbacks(static_cast<Component&>(*object));
        }
        FreeDestroyed(batch, scratch);
    }
    scratch.batch.clear();
    freeScratch = std::move(scratch);
}

// Each component and object is called once: what an earlier destroy of the batch has called
// (an object destroyed with its parent, a component with its object) is passed over, as it would
// have gone already.
void World::CallDestroyCallbacks(GameObject& object) {
    if (object.destroyCalled) return;
    object.destroyCalled = true;
    for (auto& c : object.components) CallDestroyCallbacks(*c);
    for (auto& child : object.children) CallDestroyCallbacks(*child);
}

void World::CallDestroyCallbacks(Component& component) {
    if (component.destroyCalled) return;
    component.destroyCalled = true;
    if (component.onEnableCalled) {
        component.onEnableCalled = false;
        component.OnDisable();
    }
    component.OnDestroy();
}

// True when the object or one of its ancestors is already to be freed on its own in this batch.
bool World::GoesWithAnObjectBefore(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent)
        if (o->freeing) return true;
    return false;
}

// Frees a batch in the order it was asked for: an object with everything below it, unless an
// object above it came earlier in the batch (then it goes with that one); a component on its
// own, unless its object goes earlier. The objects leave their parents' (or scenes') lists in one
// pass per list, so N siblings cost N, not N squared. Only destructors run here, no callback.
void World::FreeDestroyed(const std::vector<PendingDestroy>& batch, FreeScratch& scratch) {
    auto& steps = scratch.steps;
    auto& lists = scratch.lists;
    steps.clear();
    lists.clear();
    for (const PendingDestroy& pending : batch) {
        Object* found = pending.Resolve();
        if (!found) continue;
        if (pending.isObject) {
            auto* go = static_cast<GameObject*>(found);
            if (GoesWithAnObjectBefore(go)) continue;
            go->freeing = true;
            steps.push_back({go, nullptr});
            auto* list = go->parent ? &go->parent->children : &go->scene->roots;
            if (lists.empty() || lists.back() != list) lists.push_back(list);
        } else {
            auto* c = static_cast<Component*>(found);
            if (!GoesWithAnObjectBefore(c->gameObject)) steps.push_back({nullptr, c});
        }
    }
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    for (auto* list : lists) {
        // Ownership passes to the steps below; the emptied places are closed up at once.
        for (auto& entry : *list)
            if (entry->freeing) (void)entry.release();
        std::erase(*list, nullptr);
    }
    for (const FreeScratch::Step& step : steps) {
        if (step.object) {
            std::unique_ptr<GameObject>(step.object).reset();
            continue;
        }
        auto& list = step.component->gameObject->components;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == step.component; });
        if (it != list.end()) list.erase(it);
    }
    steps.clear();  // none of them is there any more
    lists.clear();
}

void World::DestroyImmediateForShutdown() {
    for (auto& scene : scenes)
        for (auto& root : scene->roots) Destroy(root.get());
    FlushDestroys();
    scenes.clear();
    activeScene = nullptr;
    if (componentsDirty) CompactComponents();
}

// --- queries ------------------------------------------------------------------------------

// Objects are visited through their transforms, which every object has exactly one of.
GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    VisitActiveComponents(ComponentsOfType<Transform>(), [&](Component* c) {
        GameObject& o = c->GetGameObject();
        if (&o.GetTransform() != c || o.tag != tag) return false;
        found = &o;
        return true;
    });
    return found;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    std::string_view head = nameOrPath.substr(0, slash);
    GameObject* found = nullptr;
    VisitActiveComponents(ComponentsOfType<Transform>(), [&](Component* c) {
        GameObject& o = c->GetGameObject();
        if (&o.GetTransform() != c || o.name != head) return false;
        if (slash == std::string_view::npos) {
            found = &o;
            return true;
        }
        Transform* t = o.GetTransform().Find(nameOrPath.substr(slash + 1));
        if (!t || !t->GetGameObject().ActiveInHierarchy()) return false;
        found = &t->GetGameObject();
        return true;
    });
    return found;
}

void World::AddSystem(FrameSystem* system) {
    if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
}

void World::RemoveSystem(FrameSystem* system) {
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

// --- scenes -------------------------------------------------------------------------------

Scene& World::CreateScene(const std::string& name) {
    scenes.push_back(std::make_unique<Scene>(name, *this));
    Scene& scene = *scenes.back();
    scene.loaded = true;
    if (!activeScene) activeScene = &scene;
    return scene;
}

Scene* World::GetScene(std::string_view name) const {
    for (const auto& scene : scenes)
        if (scene->name == name) return scene.get();
    return nullptr;
}

std::shared_ptr<SceneOperation> World::QueueOperation(const std::string& name, bool unload) {
    auto pending = std::make_unique<PendingOperation>();
    pending->op = std::make_shared<SceneOperation>();
    pending->op->sceneName = name;
    pending->unload = unload;
    auto op = pending->op;
    operations.push_back(std::move(pending));
    return op;
}

std::shared_ptr<SceneOperation> World::LoadSceneAsync(const std::string& name) { return QueueOperation(name, false); }

std::shared_ptr<SceneOperation> World::UnloadSceneAsync(const std::string& name) { return QueueOperation(name, true); }

Scene* World::LoadSceneNow(const std::string& name, std::string* error) {
    PendingOperation pending;
    pending.op = std::make_shared<SceneOperation>();
    pending.op->sceneName = name;
    while (!StepOperation(pending)) {
    }
    if (pending.op->failed && error) *error = pending.op->error;
    return pending.op->failed ? nullptr : GetScene(name);
}

// One step of a pending operation; true when it has finished (done or failed).
bool World::StepOperation(PendingOperation& pending) {
    if (pending.unload) return StepUnload(*pending.op);
    if (pending.step == 0) {
        pending.step = 1;
        return StepReadSceneFile(pending);
    }
    return StepBuildScene(pending);
}

bool World::FailOperation(SceneOperation& op, const std::string& why) {
    op.failed = true;
    op.isDone = true;
    op.error = why;
    Log::Error("Scene '{0}': {1}", op.sceneName, why);
    return true;
}

// An unload destroys the scene's objects and removes the scene in one step, flushing those
// destroys at once (no walk is under way in phase 2).
bool World::StepUnload(SceneOperation& op) {
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s->name == op.sceneName; });
    if (it == scenes.end()) return FailOperation(op, "is not loaded");
    Scene* scene = it->get();
    for (auto& root : scene->roots) Destroy(root.get());
    FlushDestroys();
    if (activeScene == scene) activeScene = nullptr;
    scenes.erase(it);
    if (!activeScene && !scenes.empty()) activeScene = scenes.front().get();
    op.isDone = true;
    return true;
}

// A load reads and parses the file in one step and builds the scene in the next.
bool World::StepReadSceneFile(PendingOperation& pending) {
    SceneOperation& op = *pending.op;
    std::string why;
    pending.file = Resources::LoadJson("Scenes/" + op.sceneName, &why);
    if (!pending.file) return FailOperation(op, why);
    return false;
}

bool World::StepBuildScene(PendingOperation& pending) {
    SceneOperation& op = *pending.op;
    scenes.push_back(std::make_unique<Scene>(op.sceneName, *this));
    Scene& scene = *scenes.back();
    if (!activeScene) activeScene = &scene;
    LoadContext context;
    context.file = "Scenes/" + op.sceneName;
    scene.loaded = true;
    if (!SceneBuilder::BuildScene(*pending.file, scene, context)) {
        scenes.pop_back();
        if (activeScene == &scene) activeScene = scenes.empty() ? nullptr : scenes.front().get();
        return FailOperation(op, context.file + ".json is not a scene file (expected {\"roots\": [...]})");
    }
    op.isDone = true;
    return true;
}

}  // namespace engine
