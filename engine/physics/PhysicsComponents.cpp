/*
 * Makes the physics components loadable from prefab data by giving each one a table of named JSON
 * fields. Loading a field takes two phases. Its parser first checks the JSON value and returns
 * false if it is unusable. If the value is good, the parser leaves a closure in `apply` that later
 * writes it into a component. The closures hold their own copies or shared pointers, so they don't
 * depend on the JSON or the reader once parsing is over. Plain fields use the table's own codecs,
 * while range-checked, combined or file-backed values use the custom parsers here.
 */
#include "engine/physics/PhysicsComponents.h"

#include <filesystem>

#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/prefab/FieldCodecs.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshShapes.h"
#include "engine/resources/ResourceStore.h"

namespace engine {

namespace {

// A number field that must be above zero (sizes, masses, springs) or at least zero (drags).
template <typename R, typename C>
FieldTable<R>& Limited(FieldTable<R>& table, std::string name, float C::*member, bool zeroAllowed) {
    // The member pointer and the flag are captured by value, as references to these parameters
    // would dangle once this function returns.
    return table.Custom(std::move(name), [member, zeroAllowed](const nlohmann::json& value,
                                                               FieldReader& reader, FieldApply<R>& apply) {
        float number = 0.0f;
        if (!ReadFloat(value, reader, number)) return false;
        // Both tests are negated so that NaN, which fails every comparison, is rejected too. A
        // value of 0 passes for a drag but fails for a mass.
        if (zeroAllowed ? !(number >= 0.0f) : !(number > 0.0f)) {
            return reader.Expected(zeroAllowed ? "a number of 0 or more" : "a number above 0", value);
        }
        // C can be a base of R, because a pointer to an inherited member has the declaring class
        // as its type; hence the cast.
        apply = [member, number](R& target, const InstanceLinks&) {
            static_cast<C&>(target).*member = number;
        };
        return true;
    });
}

template <typename R, typename C>
FieldTable<R>& Positive(FieldTable<R>& table, std::string name, float C::*member) {
    return Limited(table, std::move(name), member, false);
}

template <typename R, typename C>
FieldTable<R>& NotNegative(FieldTable<R>& table, std::string name, float C::*member) {
    return Limited(table, std::move(name), member, true);
}

// Folds a list of constraints into one bit set. Order and repeats make no difference, since the
// values are ORed: 2, 8 and 2 give 10. An empty list gives 0, which is passed on like any other
// set.
bool ParseConstraints(const nlohmann::json& value, FieldReader& reader, FieldApply<Rigidbody>& apply) {
    FieldApply<std::vector<RigidbodyConstraint>> list;
    if (!FieldCodec<std::vector<RigidbodyConstraint>>::Parse(value, reader, list)) return false;
    apply = [list](Rigidbody& body, const InstanceLinks& links) {
        std::vector<RigidbodyConstraint> constraints;
        list(constraints, links);
        std::uint32_t bits = 0;
        for (RigidbodyConstraint constraint : constraints) bits |= static_cast<std::uint32_t>(constraint);
        body.SetConstraints(bits);
    };
    return true;
}

// The codec's closure fills a local vector first, because the value has to go through
// SetCentreOfMass and not straight into a member.
bool ParseCentreOfMass(const nlohmann::json& value, FieldReader& reader, FieldApply<Rigidbody>& apply) {
    FieldApply<glm::vec3> point;
    if (!FieldCodec<glm::vec3>::Parse(value, reader, point)) return false;
    apply = [point](Rigidbody& body, const InstanceLinks& links) {
        glm::vec3 centre(0.0f);
        point(centre, links);
        body.SetCentreOfMass(centre);
    };
    return true;
}

bool ParseBoxSize(const nlohmann::json& value, FieldReader& reader, FieldApply<BoxCollider>& apply) {
    FieldApply<glm::vec3> read;
    if (!FieldCodec<glm::vec3>::Parse(value, reader, read)) return false;
    glm::vec3 size(0.0f);
    // Runs the codec's closure at once, with empty links, to get the numbers while an error can
    // still be reported through the reader.
    read(size, InstanceLinks());
    // One bad component is enough to fail: (1, 0, 1) is refused, as is a NaN in any place.
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) {
        return reader.Fail("expected three sizes above 0, found " + value.dump());
    }
    apply = [size](BoxCollider& box, const InstanceLinks&) { box.SetSize(size); };
    return true;
}

// As for mesh renderers: a built-in shape name ("Box") or a mesh file under the data folder.
bool ParseColliderMesh(const nlohmann::json& value, FieldReader& reader, FieldApply<MeshCollider>& apply) {
    // Must come before get<std::string>(), which throws on a JSON value of another type.
    if (!value.is_string())
        return reader.Expected("a shape name (Box, Cylinder, Sphere, Capsule, Cone, Plane) or a mesh file",
                               value);
    const std::string name = value.get<std::string>();
    std::shared_ptr<const Mesh> mesh;
    // Shape names are tried first, so a file whose name is also a shape name is not looked up.
    if (auto shape = ParsePrimitiveShape(name)) {
        mesh = PrimitiveMesh(*shape);
    } else {
        // Without a store the folder is empty, and the name is then resolved against the working
        // directory.
        const std::filesystem::path folder =
            reader.Store() ? reader.Store()->DataFolder() : std::filesystem::path();
        std::string error;
        std::optional<MeshData> data = ReadMeshFile((folder / name).string(), error);
        if (!data) return reader.Fail("mesh \"" + name + "\": " + error);
        mesh = std::make_shared<const Mesh>(name, std::move(*data));
    }
    // The mesh was loaded during parsing, so applying this to several colliders shares one mesh
    // and reads no file again.
    apply = [mesh](MeshCollider& collider, const InstanceLinks&) { collider.SetMesh(mesh); };
    return true;
}

}  // namespace

void RegisterPhysicsComponents(ComponentFactory& factory) {
    // Generic because each collider type has its own table type. It returns the table by reference
    // so that callers can keep adding fields to the same one.
    auto ColliderFields = [](auto& table) -> auto& {
        return table.Field("isTrigger", &Collider::_isTrigger).Field("centre", &Collider::_centre);
    };

    auto& rigidbody = factory.Register<Rigidbody>("Rigidbody");
    // The range helpers are free functions, not table methods, so these fields can't join the
    // chained calls below.
    Positive(rigidbody, "mass", &Rigidbody::_mass);
    NotNegative(rigidbody, "drag", &Rigidbody::_drag);
    NotNegative(rigidbody, "angularDrag", &Rigidbody::_angularDrag);
    rigidbody.Field("useGravity", &Rigidbody::_useGravity)
        .Field("isKinematic", &Rigidbody::_isKinematic)
        .Custom("constraints", ParseConstraints)
        .Custom("centreOfMass", ParseCentreOfMass);

    ColliderFields(factory.Register<BoxCollider>("BoxCollider")).Custom("size", ParseBoxSize);

    auto& sphere = ColliderFields(factory.Register<SphereCollider>("SphereCollider"));
    Positive(sphere, "radius", &SphereCollider::_radius);

    auto& capsule = ColliderFields(factory.Register<CapsuleCollider>("CapsuleCollider"));
    Positive(capsule, "radius", &CapsuleCollider::_radius);
    Positive(capsule, "height", &CapsuleCollider::_height);
    capsule.Field("direction", &CapsuleCollider::_direction);

    ColliderFields(factory.Register<MeshCollider>("MeshCollider")).Custom("mesh", ParseColliderMesh);

    auto& controller = factory.Register<CharacterController>("CharacterController");
    // Takes only the centre from the shared collider fields, so isTrigger is not a field of this
    // component.
    controller.Field("centre", &Collider::_centre);
    Positive(controller, "radius", &CharacterController::_radius);
    Positive(controller, "height", &CharacterController::_height);
    NotNegative(controller, "skinWidth", &CharacterController::_skinWidth);
    NotNegative(controller, "slopeLimit", &CharacterController::_slopeLimit);

    auto& wheel = factory.Register<WheelCollider>("WheelCollider");
    wheel.Field("centre", &WheelCollider::_centre);
    Positive(wheel, "radius", &WheelCollider::_radius);
    Positive(wheel, "suspensionDistance", &WheelCollider::_suspensionDistance);
    Positive(wheel, "spring", &WheelCollider::_spring);
    NotNegative(wheel, "damper", &WheelCollider::_damper);
    NotNegative(wheel, "frictionSlip", &WheelCollider::_frictionSlip);
    // A plain field: unlike the other wheel numbers, it gets no range check here.
    wheel.Field("rollInfluence", &WheelCollider::_rollInfluence);
}

}  // namespace engine
