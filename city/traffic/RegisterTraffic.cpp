/*
 * Tells the component factory which prefab fields each traffic component accepts and which member
 * each one fills. Plain members are bound by pointer, while the layer mask and the material list
 * have custom readers that work in two stages: the JSON is parsed into a local value first, and a
 * stored `apply` function later writes that value into a component. Members that are left out,
 * such as `curIndex`, `hold` or `used`, are run-time state and cannot be set from a prefab.
 */
#include "city/traffic/RegisterTraffic.h"

#include <memory>
#include <string>
#include <vector>

#include "city/traffic/KnockableObject.h"
#include "city/traffic/ModelNpc.h"
#include "city/traffic/RandomMat.h"
#include "city/traffic/ZBindCarModel.h"
#include "city/traffic/ZNpcRoute.h"
#include "city/traffic/ZWheelRotator.h"
#include "engine/prefab/ComponentFactory.h"
#include "presentation/utils/PrefabFields.h"

namespace City {
namespace {

using namespace Traffic;

// The string keys are what prefab data must spell, so renaming a member is harmless to the data
// while renaming a key is not.
void RegisterNpc(engine::ComponentFactory& factory) {
    factory.Register<ModelNpc>("ModelNpc")
        .Field("path", &ModelNpc::path)
        .Field("walkSpeed", &ModelNpc::walkSpeed)
        .Field("waypointThreshold", &ModelNpc::waypointThreshold)
        .Field("rotationSpeed", &ModelNpc::rotationSpeed)
        .Field("forceMultiplier", &ModelNpc::forceMultiplier)
        .Field("collisionDamage", &ModelNpc::collisionDamage)
        .Field("raycastLeft", &ModelNpc::raycastLeft)
        .Field("raycastCenter", &ModelNpc::raycastCenter)
        .Field("raycastRight", &ModelNpc::raycastRight)
        .Custom("mask",
                [](const nlohmann::json& value, engine::FieldReader& reader,
                   engine::FieldApply<ModelNpc>& apply) {
                    uint32_t mask = 0;
                    if (!KelCommon::Utils::ReadLayerMask(value, reader, mask)) return false;
                    // The mask is captured by value, because the local is gone by the time `apply`
                    // runs.
                    apply = [mask](ModelNpc& npc, const engine::InstanceLinks&) { npc.mask = mask; };
                    return true;
                })
        .Field("distance", &ModelNpc::distance)
        .Field("collisionFeedback", &ModelNpc::collisionFeedback)
        .Field("respawnDelay", &ModelNpc::respawnDelay)
        .Field("collisionPenalty", &ModelNpc::collisionPenalty);
    // The key is "template", a reserved word in C++, so the member behind it is called `member`. A
    // route also overwrites the `path` of the members it spawns, whatever their own prefab gives.
    factory.Register<ZNpcRoute>("ZNpcRoute")
        .Field("template", &ZNpcRoute::member)
        .Field("count", &ZNpcRoute::count)
        .Field("points", &ZNpcRoute::points);
}

void RegisterLooks(engine::ComponentFactory& factory) {
    factory.Register<RandomMat>("RandomMat")
        .Custom("materials", [](const nlohmann::json& value, engine::FieldReader& reader,
                                engine::FieldApply<RandomMat>& apply) {
            if (!value.is_array()) return reader.Expected("a list of materials", value);
            std::vector<std::shared_ptr<engine::Material>> materials;
            for (std::size_t i = 0; i < value.size(); ++i) {
                // Has to stay alive for the whole pass, so that the reader is at element `i` while
                // the material is read.
                auto scope = reader.At(i);
                std::shared_ptr<engine::Material> material;
                // One unreadable material fails the whole field. An empty list passes here and is
                // reported by RandomMat on its first frame.
                if (!KelCommon::Utils::ReadMaterial(value[i], reader, material)) return false;
                materials.push_back(std::move(material));
            }
            // The list is copied into the function and from there into the component, but the
            // entries are shared pointers, so components filled from it use the same material
            // objects.
            apply = [materials](RandomMat& component, const engine::InstanceLinks&) {
                component.materials = materials;
            };
            return true;
        });
    factory.Register<ZBindCarModel>("ZBindCarModel").Field("carNpc", &ZBindCarModel::carNpc);
    factory.Register<ZWheelRotator>("ZWheelRotator")
        .Field("key", &ZWheelRotator::key)
        .Field("axis", &ZWheelRotator::axis)
        .Field("multiplier", &ZWheelRotator::multiplier);
}

}  // namespace

void RegisterTrafficComponents(engine::ComponentFactory& factory) {
    RegisterNpc(factory);
    RegisterLooks(factory);
    factory.Register<KnockableObject>("KnockableObject")
        .Field("collisionDamage", &KnockableObject::collisionDamage)
        .Field("forceMultiplier", &KnockableObject::forceMultiplier)
        .Field("collisionPenalty", &KnockableObject::collisionPenalty)
        .Field("unloadDelay", &KnockableObject::unloadDelay);
}

}  // namespace City
