/*
 * Checks that the in-memory preference store keeps one typed value per key, and that the store
 * installed in Prefs can be swapped and put back. The kind checks come from shared helpers that
 * work on any PrefStore.
 */
#include <gtest/gtest.h>

#include "PrefsTestFiles.h"
#include "engine/prefs/MemoryPrefStore.h"

using engine::MemoryPrefStore;

TEST(MemoryPrefStore, EachKindReadsBackOnlyAsItself) {
    MemoryPrefStore store;
    prefs_test::WriteOneOfEachKind(store);
    prefs_test::ExpectKindsKeptApart(store);
}

TEST(MemoryPrefStore, AWriteOfAnotherKindReplacesTheEntry) {
    MemoryPrefStore store;
    store.SetInt("key", 3);
    store.SetString("key", "now text");
    EXPECT_EQ(store.GetString("key", ""), "now text");
    EXPECT_EQ(store.GetInt("key", -1), -1);
    store.SetFloat("key", 0.5f);
    EXPECT_EQ(store.GetFloat("key", -1.f), 0.5f);
    EXPECT_EQ(store.GetString("key", "def"), "def");
    // Three writes of three kinds went to the same key, so one entry is left.
    EXPECT_EQ(store.Entries().size(), 1u);
}

TEST(MemoryPrefStore, DeleteAllForgetsEveryKey) {
    MemoryPrefStore store;
    prefs_test::WriteOneOfEachKind(store);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("an int"));
    EXPECT_EQ(store.GetInt("an int", 9), 9);
    EXPECT_TRUE(store.Entries().empty());
}

TEST(Prefs, SetCurrentInstallsAStoreAndHandsBackThePreviousOne) {
    MemoryPrefStore first, second;
    engine::PrefStore* before = engine::Prefs::SetCurrent(&first);
    EXPECT_EQ(engine::Prefs::Current(), &first);
    EXPECT_EQ(engine::Prefs::SetCurrent(&second), &first);
    // Puts the earlier store back before the two local ones are destroyed, or Prefs would keep
    // pointing at a dead object.
    EXPECT_EQ(engine::Prefs::SetCurrent(before), &second);
    EXPECT_EQ(engine::Prefs::Current(), before);
}
