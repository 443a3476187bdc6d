/*
 * Answers two driver commands by looking into the running game without changing it. "state"
 * reports the game's own state and level and, given a path, the state machine found on that
 * object; "observable" goes from an object to its host model and reads one published property.
 * Both resolve the path in the same way and report a bad request by throwing a DriverError. Values
 * whose type is known here go out as JSON numbers, booleans or strings, the rest as text.
 */
#include "app/GameCommands.h"

#include <cstdint>
#include <string>

#include "city/customers/PickSystem.h"
#include "city/traffic/ModelNpc.h"
#include "core/registry/IModel.h"
#include "core/text/TypeNames.h"
#include "engine/automation/Driver.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Initializer.h"
#include "game/ModelGame.h"
#include "garage/player/ModelPlayerGarage.h"

namespace app {
namespace {

using KelCommon::Core::IFsm;
using KelCommon::Core::ObservableBase;
using KelCommon::Core::ObservableData;

// The argument is tried as a path first and as a bare name second, so a path match wins over an
// object elsewhere with that name. The result is never null: a miss throws.
engine::SceneObject& ObjectArg(engine::World& world, const nlohmann::json& command) {
    const std::string path = engine::Driver::StringArg(command, "path");
    engine::SceneObject* object = world.Find(path);
    if (!object) object = world.FindByName(path);
    if (!object) throw engine::DriverError{"no object at \"" + path + "\""};
    return *object;
}

// Reduces the full type name of the current state to its short form, the style GameStateName's
// callers see as well.
std::string StateNameOf(const IFsm& machine) {
    return std::string(KelCommon::Core::ShortNameOf(KelCommon::Core::FullNameOf(machine.CurrentStateType())));
}

// The components that run a state machine of their own.
const IFsm* MachineOn(const engine::SceneObject& object, std::string& owner) {
    // The first component with a live machine wins. A component of a known kind whose FSM is still
    // empty is passed over and the search goes on. `owner` is written only on success, so a caller
    // must check the result before using it.
    for (const auto& component : object.Components()) {
        const IFsm* machine = nullptr;
        if (const auto* pick = dynamic_cast<const City::CustomerSystem::PickSystem*>(component.get()))
            machine = pick->FSM.get();
        else if (const auto* npc = dynamic_cast<const City::Traffic::ModelNpc*>(component.get()))
            machine = npc->FSM.get();
        else if (const auto* player = dynamic_cast<const Garage::Player::ModelPlayerGarage*>(component.get()))
            machine = player->FSM.get();
        if (machine) {
            owner = std::string(KelCommon::Core::ShortNameOf(KelCommon::Core::FullTypeNameOf(*component)));
            return machine;
        }
    }
    return nullptr;
}

// Tries one concrete type: when the observable does not hold a T, the reply stays untouched and
// the next type can be tried.
template <typename T>
bool TryValue(const std::shared_ptr<ObservableBase>& untyped, const char* type,
              nlohmann::ordered_json& reply) {
    const ObservableData<T> typed = ObservableData<T>::FromUntyped(untyped);
    if (!typed) return false;
    reply["type"] = type;
    reply["value"] = typed.Value();
    return true;
}

// The chain stops at the first type that fits. Both integer widths are reported as "int" and both
// floating widths as "float", so a script need not know how the model stores the number. `untyped`
// must not be null, as the fallback dereferences it.
void ValueOf(const std::shared_ptr<ObservableBase>& untyped, nlohmann::ordered_json& reply) {
    if (TryValue<int32_t>(untyped, "int", reply) || TryValue<int64_t>(untyped, "int", reply) ||
        TryValue<float>(untyped, "float", reply) || TryValue<double>(untyped, "float", reply) ||
        TryValue<bool>(untyped, "bool", reply) || TryValue<std::string>(untyped, "string", reply))
        return;
    // Records, colours, references: their text form, as a label showing them would read.
    reply["type"] =
        std::string(KelCommon::Core::ShortNameOf(KelCommon::Core::FullNameOf(untyped->ValueType())));
    reply["value"] = untyped->ValueText();
}

}  // namespace

// Initializer::Game() is null while no game runs, so each use of it here is checked first.
std::string GameStateName() {
    const auto* game = Core::Game::Initializer::Game();
    return game ? game->Fsm().StateName() : std::string("none");
}

void RegisterGameCommands(engine::Driver& driver, engine::World& world) {
    driver.Register("state", [&world](const nlohmann::json& c, nlohmann::ordered_json& reply) {
        const auto* game = Core::Game::Initializer::Game();
        reply["state"] = GameStateName();
        // Without a game the level is null, not 0, so a script can tell the two apart.
        reply["level"] = game ? nlohmann::ordered_json(game->CurLevel().Value()) : nullptr;
        // The object's fields are added only on request; a plain "state" works even with no object
        // to name.
        if (!c.contains("path")) return;
        engine::SceneObject& object = ObjectArg(world, c);
        std::string owner;
        const IFsm* machine = MachineOn(object, owner);
        if (!machine) throw engine::DriverError{"\"" + object.Path() + "\" runs no state machine"};
        reply["path"] = object.Path();
        reply["machine"] = owner;
        reply["objectState"] = StateNameOf(*machine);
    });
    driver.Register("observable", [&world](const nlohmann::json& c, nlohmann::ordered_json& reply) {
        engine::SceneObject& object = ObjectArg(world, c);
        const std::string name = engine::Driver::StringArg(c, "name");
        // The path may name an object below the model, as the host is looked for through the
        // object's parents.
        const auto* host = object.FindComponentInParents<KelCommon::Core::IModel>();
        if (!host) throw engine::DriverError{"no model hosts \"" + object.Path() + "\""};
        const std::string hostName(KelCommon::Core::ShortNameOf(KelCommon::Core::FullTypeNameOf(*host)));
        // An unknown name is an error, while a known name with nothing behind it at the moment is
        // a normal reply with a null value and no "type".
        if (!host->Properties().Has(name))
            throw engine::DriverError{hostName + " publishes no property \"" + name + "\""};
        const std::shared_ptr<ObservableBase> untyped = host->Properties().FindUntyped(name);
        reply["path"] = object.Path();
        reply["model"] = hostName;
        reply["name"] = name;
        if (!untyped) {
            reply["value"] = nullptr;  // a pass-through to a model that is not there now
            return;
        }
        ValueOf(untyped, reply);
    });
}

}  // namespace app
