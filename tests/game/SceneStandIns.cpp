/*
 * Puts the test components into the service slots of the interfaces they implement, at the moment
 * OnAlive runs on them, so that code asking ObservableService for such an interface gets the
 * test's object. The garage player, the city player and the pick system also give their slot back
 * in OnDestroyed. RegisterStandIns makes the types known to a component factory by name, which has
 * to happen before anything is built from those names. The recharge offer keeps hold of whoever
 * opened it, so that a test can send an answer back later.
 */
#include "tests/game/SceneStandIns.h"

#include "core/registry/ObservableService.h"
#include "engine/prefab/ComponentFactory.h"

namespace game_tests {

using KelCommon::Core::ObservableService;

void TestCamera::OnAlive() {
    // The interface is the template argument, so the slot belongs to ICamera and not to the test
    // class; `this` converts to that base.
    ObservableService<Core::View::ICamera>::Register(this);
}
void TestAds::OnAlive() {
    ObservableService<AdSystem::IAdSystem>::Register(this);
}
void TestToast::OnAlive() {
    ObservableService<Toast::IToast>::Register(this);
}
void TestTutorialUI::OnAlive() {
    ObservableService<Tutorial::ITutorialUI>::Register(this);
}
void TestGaragePlayer::OnAlive() {
    ObservableService<Garage::IPlayerGarage>::Register(this);
}
void TestGaragePlayer::OnDestroyed() {
    // Pairs with the Register in OnAlive, so the slot does not go on naming a destroyed player.
    ObservableService<Garage::IPlayerGarage>::Release(this);
}
void TestCityPlayer::OnAlive() {
    ObservableService<City::Car::IPlayerCity>::Register(this);
}
void TestCityPlayer::OnDestroyed() {
    ObservableService<City::Car::IPlayerCity>::Release(this);
}
void TestGarageUI::OnAlive() {
    ObservableService<Garage::UI::IGarageUI>::Register(this);
}
void TestCityUI::OnAlive() {
    ObservableService<City::UI::ICityUI>::Register(this);
}
void TestPauseUI::OnAlive() {
    ObservableService<City::UI::IPauseUI>::Register(this);
}
void TestPickSystem::OnAlive() {
    ObservableService<City::CustomerSystem::IPickSystem>::Register(this);
}
void TestPickSystem::OnDestroyed() {
    ObservableService<City::CustomerSystem::IPickSystem>::Release(this);
}
void TestRechargeOffer::OnAlive() {
    ObservableService<City::RechargeOffer::IRechargeOffer>::Register(this);
}

void TestRideCounter::OnAlive() {
    ObservableService<City::RideCounter::IRideCount>::Register(this);
    // The counter is a plain member, so its owner has to connect it.
    counter.Connect();
}

void TestRechargeOffer::Show(
    KelCommon::Core::ISignalHandler<City::RechargeOffer::RechargeOfferCallback>& context,
    const City::RechargeOffer::RechargeOfferArgs& args) {
    // Only the latest context is kept: a second Show replaces the first, and Answer then reaches
    // the second alone.
    _context = &context;
    // The raw pointer cannot tell when its object dies. The cast finds the Trackable side of the
    // same object, and the weak reference watches that.
    _contextAlive = engine::WeakRef<engine::Trackable>::To(dynamic_cast<engine::Trackable*>(&context));
    offers.push_back(args);
    visible = true;
}

void TestRechargeOffer::Answer(City::RechargeOffer::RechargeOfferCallback answer) {
    // Before the first Show the pointer is null, and after the context has died the weak reference
    // is empty; in both cases the answer is dropped. Nothing is cleared here, so `visible` stays
    // true until Hide.
    if (_context && _contextAlive) _context->Signal(answer);
}

void RegisterStandIns(engine::ComponentFactory& factory) {
    factory.Register<TestCamera>("TestCamera");
    factory.Register<TestAds>("TestAds");
    factory.Register<TestToast>("TestToast");
    factory.Register<TestTutorialUI>("TestTutorialUI");
    factory.Register<TestGaragePlayer>("TestGaragePlayer");
    factory.Register<TestCityPlayer>("TestCityPlayer");
    factory.Register<TestGarageUI>("TestGarageUI");
    factory.Register<TestCityUI>("TestCityUI");
    factory.Register<TestPickSystem>("TestPickSystem");
    factory.Register<TestPauseUI>("TestPauseUI");
    factory.Register<TestRechargeOffer>("TestRechargeOffer");
    factory.Register<TestRideCounter>("TestRideCounter");
    // Takes no service slot; a test finds the car by its type.
    factory.Register<TestCar>("TestCar");
}

}  // namespace game_tests
