/*
 * Builds the copies inactive under one root object on the first frame, then lends them out by
 * their active state. There is no separate free list: a copy counts as free while it is inactive
 * in the hierarchy. Copies are held weakly, per entry for lookup and in `pooledObjects` for
 * clearing.
 */
#include "presentation/pooling/ObjectPool.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace KelCommon::Pooling {

engine::WeakRef<ObjectPool> ObjectPool::_shared;

void ObjectPool::OnAlive() {
    _shared = engine::WeakRef<ObjectPool>::To(this);
}

void ObjectPool::OnFirstFrame() {
    engine::SceneObject& root = GetWorld().CreateObject("Object Pool");
    // A pool that lives across levels (the boot scene's) keeps its copies across them too.
    if (GetObject().Root().IsKeptAcrossScenes()) root.KeepAcrossScenes();
    for (PoolEntry& entry : entries) {
        for (int i = 0; i < entry.number; ++i) {
            engine::SceneObject* copy = entry.prefab.Instantiate(&root);
            if (!copy) break;  // the template is broken; its errors are logged once
            // Starting inactive is what makes the copy available to GetPooledObject.
            copy->SetActive(false);
            const auto ref = engine::WeakRef<engine::SceneObject>::To(copy);
            entry.copies.push_back(ref);
            pooledObjects.push_back(ref);
        }
    }
}

engine::SceneObject* ObjectPool::GetPooledObject(std::size_t index) const {
    if (index >= entries.size()) return nullptr;
    for (const auto& copy : entries[index].copies) {
        engine::SceneObject* object = copy.Get();
        // Destroyed copies are skipped. Two calls with no activation in between return the same
        // copy.
        if (object && !object->IsActiveInHierarchy()) return object;
    }
    return nullptr;
}

void ObjectPool::ClearPooledObjects() {
    for (const auto& copy : pooledObjects) {
        if (engine::SceneObject* object = copy.Get()) object->SetActive(false);
    }
    engine::Log::Info("Pooled Objects cleared");
}

}  // namespace KelCommon::Pooling
