#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Trackable.h"
#include "engine/prefab/FieldTable.h"
#include "engine/prefab/PrefabRef.h"
#include "engine/scene/Component.h"

namespace KelCommon::Pooling {

// One kind of pooled object: `number` copies of `prefab`.
struct PoolEntry {
    engine::PrefabRef prefab;
    int number = 0;
    std::vector<engine::WeakRef<engine::SceneObject>> copies;  // made on the pool's first frame

    static void DescribeFields(engine::FieldTable<PoolEntry>& table) {
        table.Field("prefab", &PoolEntry::prefab).Field("number", &PoolEntry::number);
    }
};

// The scene's pool of short-lived objects (flying coins): every copy is made once, on the pool's
// first frame, and afterwards only activated (taken) and deactivated (given back).
class ObjectPool final : public engine::Component {
public:
    std::vector<PoolEntry> entries;
    std::vector<engine::WeakRef<engine::SceneObject>> pooledObjects;

    // The pool that came alive last, or null.
    static ObjectPool* SharedInstance() { return _shared.Get(); }

    // The first copy of entry `index` that is not active in the hierarchy; null when every copy
    // is in use (or there is no such entry). The caller activates it to take it.
    engine::SceneObject* GetPooledObject(std::size_t index) const;
    // Gives every copy back.
    void ClearPooledObjects();

protected:
    void OnAlive() override;
    void OnFirstFrame() override;

private:
    static engine::WeakRef<ObjectPool> _shared;
};

}  // namespace KelCommon::Pooling
