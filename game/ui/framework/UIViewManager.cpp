// Loading, registering and removing screens.
#include "game/ui/framework/UIViewManager.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

using engine::GameObject;
using engine::Log;
using engine::World;

// Keeps a list of name and handle pairs and turns a name into a live screen. A first request goes
// through Find, Instantiate, the type check, ParentUnderRoot and Register in that order; a later
// one of the same type ends at Find. Handles go empty when a screen is destroyed elsewhere, so
// lookups drop such entries as they meet them. RemoveView takes the entry out and destroys the
// object, and DestroyAll goes through it for each managed screen.
UIView* UIViewManager::Find(const std::string& viewName) {
    auto it = std::find_if(viewDict.begin(), viewDict.end(), [&](const Entry& e) { return e.name == viewName; });
    if (it == viewDict.end()) return nullptr;
    UIView* view = it->view.Get();
    if (!view) viewDict.erase(it);
    return view;
}

GameObject* UIViewManager::Instantiate(const std::string& viewName) {
    auto prefab = engine::Resources::LoadPrefab(Log::Format("{0}{1}", UIVIEW_PREFABS_PATH, viewName));
    World* world = World::Current();
    GameObject* object = prefab && world ? world->Instantiate(*prefab) : nullptr;
    if (!object) {
        Log::Error("UIView prefab not found : {0}", viewName);
        return nullptr;
    }
    // RemoveView matches entries by the object's name, so it has to equal the name that Register
    // stores.
    object->name = viewName;
    return object;
}

// A screen asset without the asked screen type would otherwise stay in the scene, unparented
// and unregistered, for the rest of the scene's life.
void UIViewManager::DiscardWithoutScript(GameObject& object, const std::string& viewName) {
    Log::Error("UIView script not found : {0}", viewName);
    World::Current()->Destroy(&object);
}

void UIViewManager::ParentUnderRoot(GameObject& object) {
    engine::Transform* root = RootUI();
    if (!root) {
        Log::Warning("UIView {0}: no active RootUI object; the screen stays at the scene root", object.name);
        return;
    }
    object.GetTransform().SetParent(root, true);
}

bool UIViewManager::Register(const std::string& viewName, UIView& view, bool managedFlag) {
    // AddView comes here with a taken name only when the live holder is not a T. An entry whose
    // screen is gone is erased by Find, so its name can be used again.
    if (Find(viewName)) {
        // A second screen never goes under a taken name; the copy just made would leak.
        Log::Error("UIView already registered under another type : {0}", viewName);
        World::Current()->Destroy(&view.GetGameObject());
        return false;
    }
    viewDict.push_back({viewName, engine::Handle<UIView>(&view)});
    view.managedFlag = managedFlag;
    return true;
}

void UIViewManager::RemoveView(UIView* view, bool force) {
    if (!view || view->IsDestroyed()) return;
    if (!force && !view->managedFlag) return;
    const std::string& name = view->GetGameObject().name;
    // Only this screen's entry: a renamed screen must not unregister another one.
    viewDict.erase(std::remove_if(viewDict.begin(), viewDict.end(),
                                  [&](const Entry& e) { return e.name == name && e.view == view; }),
                   viewDict.end());
    World::Current()->Destroy(&view->GetGameObject());
}

void UIViewManager::DestroyAll() {
    // RemoveView erases from viewDict, so the managed screens are collected first; removing them
    // inside the loop would invalidate its iterators.
    std::vector<engine::Handle<UIView>> managed;
    for (const Entry& e : viewDict)
        if (UIView* view = e.view.Get(); view && view->managedFlag) managed.push_back(e.view);
    // A handle that has gone empty by now gives null, which RemoveView ignores.
    for (const auto& handle : managed) RemoveView(handle.Get(), false);
}

engine::Transform* UIViewManager::RootUI() {
    // The handle empties when the root is destroyed with its scene, so the next call searches
    // again. A failed search is not remembered either.
    if (!_rootUI.Get()) {
        World* world = World::Current();
        GameObject* root = world ? world->Find("RootUI") : nullptr;
        _rootUI = root ? &root->GetTransform() : nullptr;
    }
    return _rootUI.Get();
}

std::vector<std::string> UIViewManager::ViewNames() {
    std::vector<std::string> names;
    for (auto it = viewDict.begin(); it != viewDict.end();) {
        if (!it->view.Get()) {
            // erase returns the entry after the removed one, so the iterator must not be advanced
            // as well.
            it = viewDict.erase(it);
            continue;
        }
        names.push_back(it->name);
        ++it;
    }
    return names;
}

}  // namespace game
