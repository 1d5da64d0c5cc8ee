// UIViewManager: the registry of screens for the whole run.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/core/Singleton.h"
#include "game/ui/framework/UIView.h"

namespace game {

// A screen is loaded from "UI/Views/<name>" the first time its name is asked for, named after
// it, parented under the active "RootUI" object (keeping its world placement) and kept under
// its name, in insertion order, until RemoveView. Managed screens go at every scene change
// (DestroyAll); unmanaged ones (the fade and input-guard overlays) only with force.
class UIViewManager : public Singleton<UIViewManager> {
public:
    static constexpr const char* UIVIEW_PREFABS_PATH = "UI/Views/";

    // The registered screen of that name when it is a T; otherwise a newly loaded one,
    // registered with the managed flag given. Null when the asset or its T is missing, or
    // when the name is taken by a live screen of another type (the new copy is destroyed).
    template <typename T>
    T* AddView(const std::string& viewName, bool managedFlag) {
        if (T* existing = GetView<T>(viewName)) return existing;
        T* view = LoadView<T>(viewName);
        if (!view || !Register(viewName, *view, managedFlag)) return nullptr;
        return view;
    }

    template <typename T>
    T* GetView(const std::string& viewName) {
        return dynamic_cast<T*>(Find(viewName));
    }

    // Unregisters and destroys a screen (at the end of the frame). Nothing happens for an
    // unset, destroyed or destroy-pending screen, nor for an unmanaged one without force.
    void RemoveView(UIView* view, bool force = false);
    // Removes every managed screen; unmanaged ones stay registered and alive.
    void DestroyAll();
    void RemoveAll() { DestroyAll(); }

    // The parent of the screens: the first active object named "RootUI", found on first use.
    engine::Transform* RootUI();

    // Registered names in order (screens destroyed elsewhere drop out).
    std::vector<std::string> ViewNames();

private:
    friend class Singleton<UIViewManager>;
    UIViewManager() = default;

    struct Entry {
        std::string name;
        engine::Handle<UIView> view;
    };

    template <typename T>
    T* LoadView(const std::string& viewName) {
        engine::GameObject* object = Instantiate(viewName);
        if (!object) return nullptr;
        T* view = object->GetComponent<T>();
        if (!view) {
            DiscardWithoutScript(*object, viewName);
            return nullptr;
        }
        ParentUnderRoot(*object);
        return view;
    }

    // The live screen registered under the name; entries of screens destroyed elsewhere
    // (with the scene they were left in) are dropped on the way.
    UIView* Find(const std::string& viewName);
    engine::GameObject* Instantiate(const std::string& viewName);
    void DiscardWithoutScript(engine::GameObject& object, const std::string& viewName);
    void ParentUnderRoot(engine::GameObject& object);
    bool Register(const std::string& viewName, UIView& view, bool managedFlag);

    engine::Handle<engine::Transform> _rootUI;
    std::vector<Entry> viewDict;
};

}  // namespace game
