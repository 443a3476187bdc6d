#pragma once

#include <memory>
#include <vector>

#include "engine/base/Trackable.h"
#include "engine/physics/PhysicsTypes.h"

class btRaycastVehicle;
struct btVehicleRaycaster;

namespace engine {

class PhysicsBody;
class PhysicsVehicle;
class WheelCollider;

// A wheel's build: where the suspension is mounted and how it gives. The wheel hangs straight
// down from `position` by up to `suspensionDistance`; the spring and damper carry the body.
struct WheelDesc {
    glm::vec3 position{0.0f};  // suspension mount, in the body object's frame
    float radius = 0.35f;
    float suspensionDistance = 0.3f;  // rest length of the suspension
    float spring = 35000.0f;          // newtons per metre of compression
    float damper = 4500.0f;           // newton-seconds per metre
    // Grip: the largest friction impulse per unit of the wheel's load. Past it the wheel slides.
    float frictionSlip = 1.5f;
    // 0 applies side friction at the ground (the body rolls into turns), 1 at the body's centre.
    float rollInfluence = 0.1f;
    WheelCollider* owner = nullptr;
};

// One wheel of a body's raycast vehicle. Torques are in newton-metres, the steer angle in
// degrees (positive turns right, towards +x).
class PhysicsWheel final : public Trackable {
public:
    PhysicsWheel(PhysicsVehicle& vehicle, const WheelDesc& desc, int index);
    PhysicsWheel(const PhysicsWheel&) = delete;
    PhysicsWheel& operator=(const PhysicsWheel&) = delete;

    PhysicsBody& Body() const;
    const WheelDesc& Desc() const { return _desc; }
    WheelCollider* Owner() const { return _desc.owner; }
    // Changes mount point, radius and suspension.
    void SetDesc(const WheelDesc& desc);

    float MotorTorque() const { return _motorTorque; }
    void SetMotorTorque(float torque) { _motorTorque = torque; }
    float BrakeTorque() const { return _brakeTorque; }
    void SetBrakeTorque(float torque) { _brakeTorque = torque; }
    float SteerAngle() const { return _steerAngle; }
    void SetSteerAngle(float degrees) { _steerAngle = degrees; }

    // The wheel's centre and rotation (steering and spin included) after the last step.
    Pose WorldPose() const;
    bool IsGrounded() const { return _grounded; }
    // Turns per minute, positive rolling forwards.
    float Rpm() const { return _rpm; }

private:
    friend class PhysicsVehicle;

    PhysicsVehicle* _vehicle;
    WheelDesc _desc;
    int _index;
    float _motorTorque = 0.0f;
    float _brakeTorque = 0.0f;
    float _steerAngle = 0.0f;
    float _rpm = 0.0f;
    bool _grounded = false;
};

// The raycast vehicle on a body: its wheels cast rays down, push the body up through their
// springs, and drive, brake and steer it through friction at the ground.
class PhysicsVehicle {
public:
    explicit PhysicsVehicle(PhysicsBody& body);
    ~PhysicsVehicle();
    PhysicsVehicle(const PhysicsVehicle&) = delete;
    PhysicsVehicle& operator=(const PhysicsVehicle&) = delete;

    PhysicsBody& Body() const { return *_body; }
    PhysicsWheel& AddWheel(const WheelDesc& desc);
    void RemoveWheel(PhysicsWheel& wheel);
    const std::vector<std::unique_ptr<PhysicsWheel>>& Wheels() const { return _wheels; }
    std::size_t WheelCount() const { return _wheels.size(); }

    // Internals for the body and its wheels.
    btRaycastVehicle& Bullet() const { return *_vehicle; }
    void BeforeStep(float dt);
    void UpdateWheelPoses();
    void UpdateMountPoints();
    void ConfigureWheel(int index);

private:
    void ApplyControls(float dt);

    PhysicsBody* _body;
    std::unique_ptr<btVehicleRaycaster> _raycaster;
    std::unique_ptr<btRaycastVehicle> _vehicle;
    std::vector<std::unique_ptr<PhysicsWheel>> _wheels;
};

}  // namespace engine
