#pragma once

#include <deque>
#include <string>
#include <type_traits>

#include "core/text/TypeNames.h"
#include "engine/base/Trackable.h"
#include "engine/prefab/PrefabRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "presentation/pooling/IPoolable.h"

namespace KelCommon::Pooling {

// A pool per component type T, for items made from one template: given back items wait in a
// queue and are handed out again, oldest first, before any new copy is made. Its state lives as
// long as its holder object, where given-back items rest.
template <typename T>
requires std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IPoolable, T>
class TemplatePool {
public:
    // Only the first call takes effect while the holder exists.
    static void SetTemplate(engine::World& world, const engine::PrefabRef& prefab) {
        State& state = GetState();
        if (state.holder) return;
        std::string name(Core::TypeNames<T>::Short());
        state.holder = engine::WeakRef<engine::SceneObject>::To(&world.CreateObject(name));
        state.prefab = prefab;
        state.free.clear();
        state.activeItems = 0;
    }

    // A free item (or a new copy of the template) under `parent`, active and told OnGet; null
    // when there is no template or its copy has no T.
    static T* Get(engine::SceneObject* parent) {
        State& state = GetState();
        if (!state.holder) return nullptr;
        T* item = nullptr;
        while (!item && !state.free.empty()) {
            item = state.free.front().Get();
            state.free.pop_front();
        }
        if (!item) {
            engine::SceneObject* copy = state.prefab.Instantiate(parent);
            item = copy ? copy->FindComponent<T>() : nullptr;
            if (!item) {
                if (copy) copy->Destroy();
                return nullptr;
            }
        }
        item->GetObject().SetParent(parent);
        item->GetObject().SetActive(true);
        item->OnGet();
        ++state.activeItems;
        return item;
    }

    static void Remove(T& item) {
        State& state = GetState();
        item.OnRemove();
        item.GetObject().SetActive(false);
        item.GetObject().SetParent(state.holder.Get());
        --state.activeItems;
        state.free.push_back(engine::WeakRef<T>::To(&item));
    }

    static int ActiveItems() { return GetState().activeItems; }

private:
    struct State {
        engine::WeakRef<engine::SceneObject> holder;
        engine::PrefabRef prefab;
        std::deque<engine::WeakRef<T>> free;
        int activeItems = 0;
    };

    static State& GetState() {
        static State state;
        return state;
    }
};

}  // namespace KelCommon::Pooling
