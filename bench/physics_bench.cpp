// Physics cost: a yard with one car driving circles on four wheel colliders, one walker walking
// circles and 50 loose boxes kept awake, at the 50 Hz fixed step. Our whole headless frame (frame
// loop, transform sync, the step, contact events, the walker's sweeps) against Bullet's bare
// stepSimulation of the same yard built directly on btDiscreteDynamicsWorld, in the same run.
// The figure that matters is the ratio.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include "bench/support/RatioReport.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

namespace {

// Sets up one yard twice from shared constants, as scene objects in an engine world and as bare
// Bullet bodies, and times them apart and then side by side. In the engine yard a frame advances
// the manual clock by one step and runs the whole loop; in the bare yard a frame is a single
// stepSimulation. The two builders mirror each other by hand, so a size, mass or position changed
// in one must be changed in the other or the ratio compares different scenes. Each benchmark warms
// its yard before timing.
constexpr float kStep = 0.02f;
constexpr int kBoxes = 50;
constexpr float kBoxSize = 0.8f;
constexpr float kCarMass = 1000.0f;
constexpr float kWheelRadius = 0.4f;
constexpr float kMotorTorque = 300.0f;
constexpr float kSteerDegrees = 20.0f;
const glm::vec3 kCarStart(-40.0f, 1.0f, 0.0f);
const glm::vec3 kWalkerStart(40.0f, 0.0f, 0.0f);
// Order matters: both builders steer wheels 0 and 1 (z = +1.4) and drive wheels 2 and 3 (z =
// -1.4).
const glm::vec3 kWheelMounts[4] = {
    {-0.9f, 0.0f, 1.4f}, {0.9f, 0.0f, 1.4f}, {-0.9f, 0.0f, -1.4f}, {0.9f, 0.0f, -1.4f}};

// Lays the boxes in rows of ten, 1.5 apart, resting on the floor's top at y = 0. Box 23 has column
// 3 and row 2, so it sits at (4.5, 0.4, 3.0).
glm::vec3 BoxPosition(int i) {
    return glm::vec3(1.5f * static_cast<float>(i % 10), kBoxSize * 0.5f, 1.5f * static_cast<float>(i / 10));
}

// The yard straight on Bullet ----------------------------------------------------------------------

struct BareYard {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet takes half extents: this is the 200 x 1 x 200 floor of BuildYard.
    btBoxShape floorShape{btVector3(100.0f, 0.5f, 100.0f)};
    btBoxShape boxShape{btVector3(kBoxSize * 0.5f, kBoxSize * 0.5f, kBoxSize * 0.5f)};
    btBoxShape chassisBox{btVector3(0.9f, 0.4f, 2.0f)};
    btCompoundShape chassisShape;
    // Radius 0.5 and a middle section of 1.0 make a capsule 2.0 tall.
    btCapsuleShape walkerShape{0.5f, 1.0f};
    // Held by pointer, so the chassis reference the vehicle keeps stays valid when the vector
    // grows.
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btCollisionObject walker;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> car;

    // Mass 0 makes a static body, which needs no inertia. The body only points to the shape, so
    // the shape has to outlive it. Moving bodies are barred from sleeping, or settled boxes would
    // drop out of the measured work.
    btRigidBody& AddBody(float mass, btCollisionShape& shape, const btVector3& position) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(position);
        info.m_friction = 0.6f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        if (mass > 0.0f) bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        return *bodies.back();
    }

    BareYard() {
        world.setGravity(btVector3(0, -9.81f, 0));
        AddBody(0.0f, floorShape, btVector3(0, -0.5f, 0));
        for (int i = 0; i < kBoxes; ++i) {
            glm::vec3 at = BoxPosition(i);
            AddBody(1.0f, boxShape, btVector3(at.x, at.y, at.z));
        }
        // A Bullet body's origin is its centre of mass. Raising the box by 0.3 inside a compound
        // shape keeps that centre below the middle of the shell.
        chassisShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0)),
                                   &chassisBox);
        btRigidBody& chassis =
            AddBody(kCarMass, chassisShape, btVector3(kCarStart.x, kCarStart.y, kCarStart.z));
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        car = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster.get());
        car->setCoordinateSystem(0, 1, 2);
        // As an action the vehicle is updated inside stepSimulation, so Step needs no call of its
        // own for the car.
        world.addAction(car.get());
        for (int i = 0; i < 4; ++i) {
            const glm::vec3& mount = kWheelMounts[i];
            btWheelInfo& wheel = car->addWheel(btVector3(mount.x, mount.y, mount.z), btVector3(0, -1, 0),
                                               btVector3(-1, 0, 0), 0.3f, kWheelRadius, tuning, i < 2);
            // Bullet multiplies the suspension force by the chassis mass, so the spring and damper
            // figures are divided by it first: 35000 / 1000 = 35 and 4500 / 1000 = 4.5.
            wheel.m_suspensionStiffness = 35000.0f / kCarMass;
            wheel.m_wheelsDampingCompression = 4500.0f / kCarMass;
            wheel.m_wheelsDampingRelaxation = 4500.0f / kCarMass;
            wheel.m_frictionSlip = 1.5f;
            wheel.m_rollInfluence = 0.1f;
            wheel.m_maxSuspensionForce = 1e7f;
            // Bullet wants a force at the tyre, not a torque: 300 / 0.4 = 750 per driven wheel. It
            // stays set on the wheel, so one call lasts the whole run.
            if (i >= 2) car->applyEngineForce(kMotorTorque / kWheelRadius, i);
            if (i < 2) car->setSteeringValue(kSteerDegrees * 3.14159265f / 180.0f, i);
        }
        walker.setCollisionShape(&walkerShape);
        // The capsule's origin is its middle, so it is lifted by half its height of 2.0 to stand
        // on the floor.
        walker.setWorldTransform(btTransform(
            btQuaternion::getIdentity(), btVector3(kWalkerStart.x, kWalkerStart.y + 1.0f, kWalkerStart.z)));
        walker.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        walker.setActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(&walker);
    }
    // Everything leaves the world here because the car and the bodies, declared after the world,
    // are destroyed before it; the world would otherwise be left with dangling pointers.
    ~BareYard() {
        world.removeAction(car.get());
        world.removeCollisionObject(&walker);
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }
    // Zero substeps tells Bullet to take exactly one step of the given length, with no time
    // carried over between calls.
    void Step() { world.stepSimulation(kStep, 0, kStep); }
};

// The same yard as scene objects -------------------------------------------------------------------

// Walks a wide circle through the frame loop, as the garage player walks by the stick.
class CircleWalker final : public engine::Component {
protected:
    // Turns the heading by 0.5 radians a second at speed 3, which gives a circle of radius 3 / 0.5
    // = 6. The object must also carry a CharacterController, since the result of the lookup is
    // used directly.
    void OnFrame() override {
        _angle += GetTime().DeltaTime() * 0.5f;
        glm::vec3 velocity(std::cos(_angle) * 3.0f, 0.0f, std::sin(_angle) * 3.0f);
        GetObject().FindComponent<engine::CharacterController>()->SimpleMove(velocity);
    }

private:
    float _angle = 0.0f;
};

// Creates the engine's counterpart of BareYard. Wheel radius and suspension are not set here, so
// they come from WheelCollider's defaults and have to agree with the figures spelled out in
// BareYard.
void BuildYard(engine::World& world) {
    auto& floor = world.CreateObject("Floor");
    floor.GetTransform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    floor.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(200.0f, 1.0f, 200.0f));

    for (int i = 0; i < kBoxes; ++i) {
        auto& box = world.CreateObject("Box");
        box.GetTransform().SetPosition(BoxPosition(i));
        auto& body = box.AddComponent<engine::Rigidbody>();
        box.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(kBoxSize));
        // Matches the bare bodies, which Bullet creates with no angular damping.
        body.SetAngularDrag(0.0f);
        // The counterpart of DISABLE_DEACTIVATION in the bare yard.
        body.Body()->SetCanSleep(false);
    }

    auto& car = world.CreateObject("Car");
    car.GetTransform().SetPosition(kCarStart);
    auto& chassis = car.AddComponent<engine::Rigidbody>();
    chassis.SetMass(kCarMass);
    chassis.SetAngularDrag(0.0f);
    auto& shell = car.AddComponent<engine::BoxCollider>();
    shell.SetSize(glm::vec3(1.8f, 0.8f, 4.0f));
    shell.SetCentre(glm::vec3(0.0f, 0.3f, 0.0f));
    // Pins the centre of mass to the car's origin although the shell sits 0.3 higher, as the
    // compound shape does in BareYard.
    chassis.SetCentreOfMass(glm::vec3(0.0f));
    for (int i = 0; i < 4; ++i) {
        auto& wheelObject = world.CreateObject("Wheel", &car);
        wheelObject.GetTransform().SetLocalPosition(kWheelMounts[i]);
        auto& wheel = wheelObject.AddComponent<engine::WheelCollider>();
        // Given as a torque here; the bare yard divides the same figure by the wheel radius
        // itself.
        if (i >= 2) wheel.SetMotorTorque(kMotorTorque);
        if (i < 2) wheel.SetSteerAngle(kSteerDegrees);
    }

    auto& walker = world.CreateObject("Walker");
    walker.GetTransform().SetPosition(kWalkerStart);
    walker.AddComponent<engine::CharacterController>();
    walker.AddComponent<CircleWalker>();
}

struct OurYard {
    engine::ManualClock clock;
    engine::World world{clock};
    OurYard() { BuildYard(world); }
    void Frame() {
        clock.Advance(kStep);
        world.RunFrame();
    }
};

// Benchmarks -------------------------------------------------------------------------------

void BM_BareBulletStep(benchmark::State& state) {
    BareYard bare;
    // Two simulated seconds untimed, so that the car, which starts above its resting height, has
    // landed before timing begins.
    for (int i = 0; i < 100; ++i) bare.Step();
    for (auto _ : state) bare.Step();
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsWorldStep(benchmark::State& state) {
    OurYard ours;
    for (int i = 0; i < 100; ++i) ours.Frame();
    engine::PhysicsWorld& physics = engine::ScenePhysics::For(ours.world).GetPhysicsWorld();
    // Steps the physics world directly: the clock stands still and no component hook runs, so the
    // walker is not moved during the timed part.
    for (auto _ : state) physics.Step(kStep);
}
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame(benchmark::State& state) {
    OurYard ours;
    for (int i = 0; i < 100; ++i) ours.Frame();
    for (auto _ : state) ours.Frame();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// Both, taking turns within each iteration so that they share the machine's state.
void BM_HeadlessFrameVersusBareStep(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    OurYard ours;
    BareYard bare;
    for (int i = 0; i < 100; ++i) {
        ours.Frame();
        bare.Step();
    }
    // The benchmark's own time covers both turns together, so each side is summed separately.
    double framing = 0.0;
    double stepping = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        ours.Frame();
        // One reading ends the frame and starts the bare step, so nothing falls between the two.
        auto middle = Clock::now();
        bare.Step();
        auto end = Clock::now();
        framing += std::chrono::duration<double>(middle - start).count();
        stepping += std::chrono::duration<double>(end - middle).count();
    }
    double iterations = static_cast<double>(state.iterations());
    // Seconds in total become microseconds per iteration: 0.026 s over 1000 iterations is 26. The
    // ratio can use the totals, as the iteration count cancels out.
    state.counters["frame_us"] = framing / iterations * 1e6;
    state.counters["bare_us"] = stepping / iterations * 1e6;
    state.counters["ratio"] = framing / stepping;
    bench::ReportRatio("physics_yard_frame", framing / iterations * 1e6, stepping / iterations * 1e6, 1.5);
}
BENCHMARK(BM_HeadlessFrameVersusBareStep)->Unit(benchmark::kMicrosecond);

}  // namespace
