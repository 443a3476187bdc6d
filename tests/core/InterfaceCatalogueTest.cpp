/*
 * Checks the interfaces and signal types as one catalogue, partly while compiling and partly at
 * run time. Two type lists hold the interfaces and the shared signals, and the helpers unpack them
 * so that one expression covers each entry. The remaining tests send real calls through the
 * registry and through an interface reference, and compare the captured log lines with the
 * declared type names. A new interface therefore has to be added to the list and to the expected
 * count together.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "core/interfaces/IAdSystem.h"
#include "core/interfaces/IAnimationService.h"
#include "core/interfaces/IBalance.h"
#include "core/interfaces/ICamera.h"
#include "core/interfaces/ICity.h"
#include "core/interfaces/ICityUI.h"
#include "core/interfaces/ICompass.h"
#include "core/interfaces/IEventBroker.h"
#include "core/interfaces/IGame.h"
#include "core/interfaces/IGarage.h"
#include "core/interfaces/IGarageUI.h"
#include "core/interfaces/IIdleGame.h"
#include "core/interfaces/IInput.h"
#include "core/interfaces/IKnockable.h"
#include "core/interfaces/ILevelLoader.h"
#include "core/interfaces/IPickSystem.h"
#include "core/interfaces/IPlayerCity.h"
#include "core/interfaces/IPlayerGarage.h"
#include "core/interfaces/IPopup.h"
#include "core/interfaces/IRating.h"
#include "core/interfaces/IRechargeOffer.h"
#include "core/interfaces/IRideCount.h"
#include "core/interfaces/ISoundSystem.h"
#include "core/interfaces/ISplashscreen.h"
#include "core/interfaces/IToast.h"
#include "core/interfaces/ITutorial.h"
#include "core/registry/ObservableService.h"
#include "core/signals/SignalSelectCar.h"
#include "core/signals/SignalTrigger.h"
#include "core/signals/SignalTriggerZone.h"
#include "core/signals/SignalVisit.h"
#include "support/LogCapture.h"

using KelCommon::Core::FullNameOf;
using KelCommon::Core::TypeNames;

namespace {

// Carries a pack of types and no data. It is passed around as a null TypeList pointer, which lets
// a template deduce T... without creating an object of the listed types, so abstract classes can
// be listed too.
template <typename... T>
struct TypeList {
    static constexpr std::size_t size = sizeof...(T);
};

using Catalogue =
    TypeList<Core::Game::IGame, Core::LevelLoader::ILevelLoader, KelCommon::Utils::Balance::IBalance,
             Core::Rating::IRating, Core::IdleGame::IIdleGame, Core::Garage::IGarage, Garage::IPlayerGarage,
             Garage::UI::IGarageUI, Garage::UI::IIdleGameUI, City::Car::IPlayerCity, City::Car::IKnockable,
             City::CustomerSystem::IPickSystem, City::UI::ICityUI, City::UI::IPauseUI, City::ICity,
             City::RechargeOffer::IRechargeOffer, AdSystem::IAdSystem, City::RideCounter::IRideCount,
             City::Compass::ICompass, Core::View::ICamera, Core::UI::ISplashscreen, Core::UI::IPopup,
             Core::Audio::ISoundSystem, Core::Events::IEventBroker, KelCommon::Controls::IInput,
             Tutorial::ITutorial, Tutorial::ITutorialUI, Tutorial::ITutorialArrow, Toast::IToast,
             Animation::IAnimationService>;

using SharedSignals = TypeList<KelCommon::Controls::JoystickSignal, KelCommon::Controls::JoystickState,
                               KelCommon::Controls::SignalTrigger, KelCommon::Controls::TriggerState,
                               KelCommon::Controls::JoystickType, KelCommon::Controls::JoystickEvent,
                               City::SignalTriggerZone, City::Car::SignalVisit, Garage::SignalSelectCar,
                               Core::UI::PopupResponse, City::RechargeOffer::RechargeOfferCallback,
                               Tutorial::TutorialSignal, Tutorial::TutorialEventType>;

// Declared name against the name C++ gives the type: a typo or a moved type shows up here.
template <typename... T>
std::vector<std::string> NameMismatches(TypeList<T...>*) {
    // The comma fold visits the types in list order. Both branches of the conditional must have
    // type void, hence void() for a match. Returning the texts instead of a flag makes a failed
    // comparison with an empty vector print each differing pair.
    std::vector<std::string> mismatches;
    ((TypeNames<T>::Full() == FullNameOf(typeid(T))
          ? void()
          : mismatches.push_back(TypeNames<T>::Full() + " vs " + FullNameOf(typeid(T)))),
     ...);
    return mismatches;
}

}  // namespace

TEST(InterfaceCatalogue, EveryInterfaceIsAbstractAndDestroyedThroughItself) {
    // The templated lambda exists only to recover the pack from the list. Its checks run at
    // compile time, so an interface without a pure virtual method stops the build instead of
    // failing the test.
    []<typename... T>(TypeList<T...>*) {
        static_assert((std::is_abstract_v<T> && ...));
        // Deleting an implementer through an interface pointer is undefined behaviour unless the
        // interface has a virtual destructor.
        static_assert((std::has_virtual_destructor_v<T> && ...));
    }(static_cast<Catalogue*>(nullptr));
    // Guards against an entry being dropped from the list unnoticed, since the folds above would
    // pass just as well over a shorter one.
    EXPECT_EQ(Catalogue::size, 30u);
}

TEST(InterfaceCatalogue, DeclaredNamesMatchTheNamespaces) {
    // The pointer is null and is never read; only its type matters to the call.
    EXPECT_EQ(NameMismatches(static_cast<Catalogue*>(nullptr)), std::vector<std::string>{});
    EXPECT_EQ(NameMismatches(static_cast<SharedSignals*>(nullptr)), std::vector<std::string>{});
    // Fixed texts are needed besides the comparison above, which would still pass if both sides
    // produced the same wrong form.
    EXPECT_EQ(TypeNames<Core::Garage::IGarage>::Full(), "Core.Garage.IGarage");
    EXPECT_EQ(TypeNames<City::SignalTriggerZone>::Short(), "SignalTriggerZone");
}

TEST(InterfaceCatalogue, AnEmptySlotWarnsWithTheInterfaceName) {
    testing_support::LogCapture log;
    // Relies on the IGarage slot being empty, so a test in the same process that registers a
    // garage has to release it again.
    EXPECT_FALSE(
        KelCommon::Core::ObservableService<Core::Garage::IGarage>::Try([](Core::Garage::IGarage&) {}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No ObservableService<Core.Garage.IGarage>"), 1);
}

namespace Garage::UI {

// A garage interface that, like the real one, also takes commands.
class FakeGarageUI final : public IGarageUI, public virtual KelCommon::Core::ISignalHandler<std::string> {
public:
    using IGarageUI::Signal;
    // Declaring Signal in this class hides the inherited overloads of that name, which is why the
    // using line above brings them back.
    void Signal(const KelCommon::Controls::JoystickSignal&) override { ++sticks; }
    void Signal(const std::string& command) override { commands.push_back(command); }
    void Show() override {}
    void Hide() override {}
    int sticks = 0;
    std::vector<std::string> commands;
};

}  // namespace Garage::UI

TEST(InterfaceCatalogue, SignalsThroughAnInterfaceReachTheImplementersHandlers) {
    testing_support::LogCapture log;
    Garage::UI::FakeGarageUI ui;
    Garage::UI::IGarageUI& asInterface = ui;
    asInterface.Signal(KelCommon::Controls::JoystickSignal{});
    asInterface.Signal("upgrade");  // not on the interface, but the implementer handles it
    // The fake has no handler for this type, so the signal is dropped with a log line that names
    // the implementer, not the interface it was sent through.
    asInterface.Signal(City::SignalTriggerZone{"finish"});
    EXPECT_EQ(ui.sticks, 1);
    EXPECT_EQ(ui.commands, (std::vector<std::string>{"upgrade"}));
    EXPECT_EQ(log.Count("Garage.UI.FakeGarageUI can not process signal of type SignalTriggerZone"), 1);
}
