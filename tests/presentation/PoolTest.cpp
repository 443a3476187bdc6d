/*
 * Checks two ways of reusing scene objects. ObjectPool is spawned from a prefab with numbered
 * entries; it makes its copies on the first frame, so the tests run a frame before asking for one,
 * and a copy is free again once it is deactivated. TemplatePool is driven through static calls: a
 * template is set first, then items are taken with Get and given back with Remove. The Spark
 * component counts both hand-overs so the test can compare them with the calls it made.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "presentation/pooling/ObjectPool.h"
#include "presentation/pooling/TemplatePool.h"

namespace presentation_testing {
namespace {

using KelCommon::Pooling::ObjectPool;

struct PoolFixture : ::testing::Test {
    PoolFixture() {
        w.world.Resources().AddPrefabSource("pool_item", R"({"name": "Item"})");
        w.world.Resources().AddPrefabSource("pool_other", R"({"name": "Other"})");
        w.Spawn(R"({"name": "Pools", "components": [{"type": "ObjectPool", "entries": [
                      {"prefab": "pool_item", "number": 5}, {"prefab": "pool_other", "number": 2}]}]})");
        pool = &w.Get<ObjectPool>("Pools");
    }
    PresentationWorld w;
    ObjectPool* pool;
};

TEST_F(PoolFixture, CopiesAreMadeOnceOnTheFirstFrameAndStartHidden) {
    EXPECT_EQ(ObjectPool::SharedInstance(), pool);
    EXPECT_TRUE(pool->pooledObjects.empty()) << "nothing before the first frame";
    w.Frame();
    // Both entries land in one list: 5 copies of pool_item plus 2 of pool_other make 7.
    ASSERT_EQ(pool->pooledObjects.size(), 7u);
    engine::SceneObject* root = w.world.Find("Object Pool");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->ChildCount(), 7u);
    for (const auto& copy : pool->pooledObjects) EXPECT_FALSE(copy->IsActiveSelf());
    // Later frames must not fill the pool again, so the size is still 7 after three more.
    w.Frames(3);
    EXPECT_EQ(pool->pooledObjects.size(), 7u);
}

TEST_F(PoolFixture, AnEntryOfFiveServesTheSixthRequestWithNothing) {
    w.Frame();
    std::vector<engine::SceneObject*> taken;
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject* item = pool->GetPooledObject(0);
        ASSERT_NE(item, nullptr) << "request " << i;
        EXPECT_EQ(item->Name(), "Item");
        // Being active is what marks a copy as taken, so each one is switched on before the next
        // request.
        item->SetActive(true);
        taken.push_back(item);
    }
    // With all five copies active the pool answers null instead of growing, so callers have to
    // check the result.
    EXPECT_EQ(pool->GetPooledObject(0), nullptr);
    EXPECT_NE(pool->GetPooledObject(1), nullptr) << "entries are separate";
    EXPECT_EQ(pool->GetPooledObject(2), nullptr) << "no such entry";

    // Only the copy at index 3 is inactive now, so the next request must return that very pointer.
    taken[3]->SetActive(false);
    EXPECT_EQ(pool->GetPooledObject(0), taken[3]) << "giving back is deactivating";
}

TEST_F(PoolFixture, ClearingGivesEverythingBackAndSaysSo) {
    w.Frame();
    pool->GetPooledObject(0)->SetActive(true);
    pool->GetPooledObject(1)->SetActive(true);
    testing_support::LogCapture log;
    pool->ClearPooledObjects();
    for (const auto& copy : pool->pooledObjects) EXPECT_FALSE(copy->IsActiveSelf());
    // One message is expected for the whole call, not one for each of the two active copies.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Pooled Objects cleared"), 1);
}

TEST_F(PoolFixture, APoolKeptAcrossScenesKeepsItsCopies) {
    // The pool is marked before the first frame, so it is already kept when its copies are made.
    w.Object("Pools").KeepAcrossScenes();
    w.Frame();
    w.world.UnloadScene();
    w.Frame();
    EXPECT_NE(pool->GetPooledObject(0), nullptr);
    EXPECT_EQ(pool->pooledObjects.size(), 7u);
}

TEST(ObjectPool, APoolOfTheLevelGoesWithItsCopies) {
    PresentationWorld w;
    w.world.Resources().AddPrefabSource("pool_item", R"({"name": "Item"})");
    w.Spawn(
        R"({"name": "Level", "components": [{"type": "ObjectPool", "entries": [{"prefab": "pool_item", "number": 3}]}]})");
    // Makes the copies first; otherwise finding no "Object Pool" after the unload would prove
    // nothing.
    w.Frame();
    w.world.UnloadScene();
    w.Frame();
    EXPECT_EQ(w.world.Find("Object Pool"), nullptr);
    EXPECT_EQ(ObjectPool::SharedInstance(), nullptr);
}

// A pooled item that counts how it is handed out.
class Spark final : public engine::Component, public KelCommon::Pooling::IPoolable {
public:
    void OnGet() override { ++gets; }
    void OnRemove() override { ++removes; }
    int gets = 0;
    int removes = 0;
};

TEST(TemplatePool, ReusesGivenBackItemsOldestFirstBeforeMakingNew) {
    using Pool = KelCommon::Pooling::TemplatePool<Spark>;
    PresentationWorld w;
    w.world.Factory().Register<Spark>("Spark");
    w.world.Resources().AddPrefabSource("spark", R"({"name": "Spark", "components": [{"type": "Spark"}]})");
    Pool::SetTemplate(w.world, engine::PrefabRef("spark", w.world.Resources()));
    // No prefab source named "other" exists in this world, so the items made below also show that
    // the first template stayed in force.
    Pool::SetTemplate(w.world, engine::PrefabRef("other", w.world.Resources()));  // ignored
    auto& parent = w.world.CreateObject("Parent");

    Spark* a = Pool::Get(&parent);
    Spark* b = Pool::Get(&parent);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(Pool::ActiveItems(), 2);
    EXPECT_EQ(a->GetObject().Parent(), &parent);

    // b goes back before a, so oldest first means b is handed out next; a last-in, first-out pool
    // would return a.
    Pool::Remove(*b);
    Pool::Remove(*a);
    EXPECT_EQ(Pool::ActiveItems(), 0);
    EXPECT_FALSE(a->GetObject().IsActiveSelf());
    EXPECT_EQ(a->GetObject().Parent()->Name(), "Spark") << "given back items rest under the holder";

    EXPECT_EQ(Pool::Get(&parent), b);
    EXPECT_EQ(Pool::Get(&parent), a);
    EXPECT_TRUE(a->GetObject().IsActiveSelf());
    // a was handed out at the start and once more after its return, which gives two gets against
    // one remove.
    EXPECT_EQ(a->gets, 2);
    EXPECT_EQ(a->removes, 1);
    EXPECT_EQ(Pool::ActiveItems(), 2);
}

}  // namespace
}  // namespace presentation_testing
