/*
 * Exercises the registry that holds one current instance per interface type. The usual path is to
 * subscribe with OnInstance, register an object, then release it, while a vector collects the
 * pointers that listeners receive. The slots are static and outlast each test, so objects living
 * on a test's stack are released before they go out of scope. Scene components are the special
 * case: the slot must read null once they expire or are destroyed, even without a release.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/registry/ObservableService.h"
#include "engine/base/Trackable.h"
#include "support/LogCapture.h"

using KelCommon::Core::ObservableService;

namespace Core::Garage {
// Each test uses its own slot type, so no test sees another's registrations.
template <int Slot>
class IGarageLike {
public:
    virtual ~IGarageLike() = default;
    int id = 0;
};
// Taking a TypeTag of the slot type lets this overload be found through the argument's namespace.
// Every slot number gets the same name, so the expected warning carries no number.
template <int Slot>
[[maybe_unused]] constexpr std::string_view KelTypeName(KelCommon::Core::TypeTag<IGarageLike<Slot>>) {
    return "Core.Garage.IGarage";
}

template <int Slot>
struct GlobalModel final : IGarageLike<Slot> {};
template <int Slot>
struct SceneComponent final : IGarageLike<Slot>, engine::Trackable {
    // Expires the handles while the object itself is still alive, which lets a test stand between
    // those two moments.
    void BeginTeardown() { Expire(); }
};
}  // namespace Core::Garage

using Core::Garage::GlobalModel;
using Core::Garage::IGarageLike;
using Core::Garage::SceneComponent;

TEST(ObservableService, SubscribingCallsAtOnceAndOnEveryRegistration) {
    using Service = ObservableService<IGarageLike<1>>;
    std::vector<IGarageLike<1>*> seen;
    // The slot is empty at this point, so the immediate call delivers nullptr and the registration
    // then delivers &model.
    Service::OnInstance([&](IGarageLike<1>* instance) { seen.push_back(instance); });
    GlobalModel<1> model;
    Service::Register(&model);
    EXPECT_EQ(seen, (std::vector<IGarageLike<1>*>{nullptr, &model}));
    EXPECT_EQ(Service::Instance(), &model);
    // The listener is still subscribed and holds a reference to seen, so this release has to
    // happen while both locals are alive.
    Service::Release(&model);
}

TEST(ObservableService, ASecondRegistrationReplacesAndTheFirstCannotReleaseIt) {
    using Service = ObservableService<IGarageLike<2>>;
    GlobalModel<2> first;
    GlobalModel<2> second;
    Service::Register(&first);
    std::vector<IGarageLike<2>*> seen;
    Service::OnInstance([&](IGarageLike<2>* instance) { seen.push_back(instance); });
    Service::Register(&second);
    // Only the current holder can clear the slot. This call changes nothing and notifies nobody,
    // so seen still has two entries.
    Service::Release(&first);
    EXPECT_EQ(Service::Instance(), &second);
    EXPECT_EQ(seen, (std::vector<IGarageLike<2>*>{&first, &second}));
    Service::Release(&second);
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(seen, (std::vector<IGarageLike<2>*>{&first, &second, nullptr}));
}

TEST(ObservableService, UnsubscribedListenersAreNotCalled) {
    using Service = ObservableService<IGarageLike<3>>;
    int calls = 0;
    const auto id = Service::OnInstance([&](IGarageLike<3>*) { ++calls; });
    Service::RemoveOnInstance(id);
    GlobalModel<3> model;
    Service::Register(&model);
    // The single call is the immediate one made on subscribing; the registration comes after the
    // removal.
    EXPECT_EQ(calls, 1);
    Service::Release(&model);
}

TEST(ObservableService, TryCallsBackOrWarnsWithTheFullTypeName) {
    using Service = ObservableService<IGarageLike<4>>;
    testing_support::LogCapture log;
    int called = 0;
    EXPECT_FALSE(Service::Try([&](IGarageLike<4>&) { ++called; }));
    EXPECT_EQ(called, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No ObservableService<Core.Garage.IGarage>"), 1);

    GlobalModel<4> model;
    model.id = 7;
    Service::Register(&model);
    EXPECT_TRUE(Service::Try([&](IGarageLike<4>& garage) { called = garage.id; }));
    EXPECT_EQ(called, 7);
    // Still the one warning from the failed attempt, as a successful Try logs nothing.
    EXPECT_EQ(log.Lines().size(), 1u);
    Service::Release(&model);
}

TEST(ObservableService, ASlotNeverOutlivesADestroyedSceneComponent) {
    using Service = ObservableService<IGarageLike<5>>;
    testing_support::LogCapture log;
    auto component = std::make_unique<SceneComponent<5>>();
    Service::Register(component.get());
    component.reset();  // destroyed without releasing, as a scene unload does
    EXPECT_EQ(Service::Instance(), nullptr);
    // FAIL() returns from the enclosing function, which works here because the lambda returns
    // void.
    EXPECT_FALSE(Service::Try([](IGarageLike<5>&) { FAIL(); }));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
}

TEST(ObservableService, ReleasingFromADestructorStillNotifies) {
    using Service = ObservableService<IGarageLike<6>>;
    auto component = std::make_unique<SceneComponent<6>>();
    Service::Register(component.get());
    std::vector<IGarageLike<6>*> seen;
    Service::OnInstance([&](IGarageLike<6>* instance) { seen.push_back(instance); });
    // By the time a component's destruction hook runs, handles to it already read null.
    component->BeginTeardown();
    // The slot already reads null, yet the release must still be matched to this registration, or
    // listeners would keep a pointer to a dying component.
    Service::Release(component.get());
    // Stops the test here if the notification is absent, so that seen[1] is not read past the end.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], nullptr);
}

TEST(ObservableService, SlotsAreKeyedByTheExactType) {
    // One object with two interface bases: registering it under the first must leave the second
    // slot empty. Each slot holds a pointer to its own base part, hence the cast in the comparison
    // below.
    struct Both final : IGarageLike<7>, IGarageLike<8> {};
    Both both;
    ObservableService<IGarageLike<7>>::Register(&both);
    EXPECT_EQ(ObservableService<IGarageLike<8>>::Instance(), nullptr);
    ObservableService<IGarageLike<8>>::Register(&both);
    EXPECT_EQ(ObservableService<IGarageLike<8>>::Instance(), static_cast<IGarageLike<8>*>(&both));
    ObservableService<IGarageLike<7>>::Release(&both);
    ObservableService<IGarageLike<8>>::Release(&both);
}
