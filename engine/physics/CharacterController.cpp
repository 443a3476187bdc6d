/*
 * Keeps a scene object's transform and its PhysicsCharacter in step around each move. SimpleMove
 * and Move first pull in an outside change of the transform, then move the character, then write
 * its position back. _characterStamp holds the transform's stamp from the last sync and tells
 * outside changes from the controller's own. Without a character, moves do nothing and queries
 * return neutral values.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/PhysicsCharacter.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

void CharacterController::OnEnabled() {
    _system = &ScenePhysics::For(GetWorld());
    _system->AddCharacter(*this);
}

void CharacterController::OnDisabled() {
    // The system is unset until the first OnEnabled.
    if (_system) _system->RemoveCharacter(*this);
}

PhysicsCharacter* CharacterController::Character() const {
    return _character.Get();
}

bool CharacterController::SimpleMove(const glm::vec3& velocity) {
    PhysicsCharacter* character = Character();
    if (!character) return false;
    PullTransform(*character);
    character->SimpleMove(velocity, GetTime().DeltaTime());
    WritePosition(*character);
    // Read after the move, so it tells whether this step ended on the ground.
    return character->IsGrounded();
}

std::uint32_t CharacterController::Move(const glm::vec3& displacement) {
    PhysicsCharacter* character = Character();
    if (!character) return kCharacterHitNone;
    PullTransform(*character);
    std::uint32_t hits = character->Move(displacement);
    WritePosition(*character);
    return hits;
}

bool CharacterController::IsGrounded() const {
    PhysicsCharacter* character = Character();
    return character && character->IsGrounded();
}

glm::vec3 CharacterController::Velocity() const {
    PhysicsCharacter* character = Character();
    return character ? character->Velocity() : glm::vec3(0.0f);
}

void CharacterController::SetShape(float radius, float height, const glm::vec3& centre) {
    // The values are stored even without a character, since MakeShape reads the radius and height
    // from these fields.
    _radius = radius;
    _height = height;
    _centre = centre;
    if (PhysicsCharacter* character = Character()) character->SetShape(radius, height, centre);
}

ShapeDesc CharacterController::MakeShape(const glm::vec3&) const {
    return CapsuleShape{_radius, _height, 1};
}

// Game code may have put the object somewhere else since the last move.
void CharacterController::PullTransform(PhysicsCharacter& character) {
    Transform& transform = GetTransform();
    // An equal stamp means no change since the last sync, so the teleport is skipped. When it does
    // run, only the position is passed on, not the rotation.
    if (transform.PoseStamp() == _characterStamp) return;
    character.Teleport(transform.Position());
    _characterStamp = transform.PoseStamp();
}

void CharacterController::WritePosition(PhysicsCharacter& character) {
    Transform& transform = GetTransform();
    transform.SetPosition(character.Position());
    // The stamp must be read after SetPosition; an earlier one could make the next PullTransform
    // take this write for an outside change and teleport the character.
    _characterStamp = transform.PoseStamp();
}

}  // namespace engine
