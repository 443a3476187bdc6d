/*
 * Checks a weak reference that turns null when its target is destroyed or declares itself expired.
 * The references are typed on an interface that knows nothing of tracking, so whether a target is
 * tracked depends on the object behind it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Trackable.h"

namespace {
struct IService {
    virtual ~IService() = default;
};
struct Tracked final : engine::Trackable, IService {
    // Lets a test expire the object while its memory is still owned.
    void Die() { Expire(); }
};
struct Untracked final : IService {};
}  // namespace

TEST(WeakRef, ReadsNullOnceTheTargetIsDestroyedOrExpired) {
    auto a = std::make_unique<Tracked>();
    auto b = std::make_unique<Tracked>();
    auto toA = engine::WeakRef<IService>::To(a.get());
    auto toB = engine::WeakRef<IService>::To(b.get());
    ASSERT_EQ(toA.Get(), a.get());
    a.reset();
    EXPECT_EQ(toA.Get(), nullptr);
    b->Die();
    EXPECT_EQ(toB.Get(), nullptr);
}

TEST(WeakRef, UntrackedTargetsAndNullStayAsGiven) {
    Untracked u;
    // An untracked target works like a plain pointer: nothing resets it, so the caller must keep
    // the target alive.
    EXPECT_EQ(engine::WeakRef<IService>::To(&u).Get(), &u);
    EXPECT_EQ(engine::WeakRef<IService>::To(nullptr).Get(), nullptr);
    EXPECT_FALSE(engine::WeakRef<IService>());
}

TEST(WeakRef, ACopiedObjectHasItsOwnLife) {
    auto a = std::make_unique<Tracked>();
    // If the copy shared the original's life marker, destroying the original would clear the
    // reference to the copy as well.
    Tracked copy = *a;
    auto toCopy = engine::WeakRef<IService>::To(&copy);
    a.reset();
    EXPECT_EQ(toCopy.Get(), &copy);
}
