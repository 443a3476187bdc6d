#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Viewpoint.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

void Animator::OnAlive() {
    FindParts();
    if (_layers.empty() && HasState(defaultState)) {
        _layers.push_back(MakeLayer(defaultState));
        _layers.back().weight = 1;
        _layers.back().startWeight = 1;
    }
}

void Animator::OnFrame() {
    float dt = GetTime().DeltaTime();
    // A figure far from the eye, or behind it, is posed every few frames: its clips keep time,
    // only the in-between poses nobody would see are left out.
    if (FarFromView(GetWorld().GetViewpoint(), GetTransform().Position())) {
        _unposedTime += dt;
        if (++_farFrames % kFarPoseEvery != 0) return;
        dt = _unposedTime;
    }
    _unposedTime = 0;
    Advance(dt);
}

void Animator::FindParts() {
    for (int i = 0; i < kBodyPartCount; ++i) {
        SceneObject* object = GetObject().FindDescendant(kBodyPartNames[i]);
        if (!object) continue;
        Transform& t = object->GetTransform();
        _parts[i] = {WeakRef<Transform>::To(&t), t.LocalPosition(), t.LocalRotation()};
    }
}

Animator::Layer Animator::MakeLayer(std::string_view state) const {
    Layer layer;
    layer.state = std::string(state);
    // Looked up once: a state's clip is the same for as long as it plays.
    layer.clip = BuiltInClips().find(state)->second;
    return layer;
}

bool Animator::HasState(std::string_view state) const {
    return BuiltInClips().contains(state);
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return _layers.empty() ? none : _layers.back().state;
}

float Animator::StateWeight(std::string_view state) const {
    float weight = 0;
    for (const Layer& layer : _layers) {
        if (layer.state == state) weight += layer.weight;
    }
    return weight;
}

void Animator::CrossFade(std::string_view state, float duration) {
    if (!HasState(state)) {
        Log::Warning("Animator on " + GetObject().Path() + " has no state \"" + std::string(state) + "\"");
        return;
    }
    if (!_layers.empty() && _layers.back().state == state) return;
    // The state may still be fading out: it comes back as a fresh layer, so drop the old one.
    std::erase_if(_layers, [state](const Layer& layer) { return layer.state == state; });
    for (Layer& layer : _layers) layer.startWeight = layer.weight;
    _layers.push_back(MakeLayer(state));
    _fadeDuration = std::max(0.0f, duration);
    _fadeElapsed = 0;
    if (_fadeDuration == 0) {
        // Switched at once; the parts take the pose at the next step.
        _layers.erase(_layers.begin(), _layers.end() - 1);
        _layers.back().weight = 1.0f;
    }
}

void Animator::SetFloat(std::string_view name, float value) {
    // A NaN would spread into every part the clip moves by it.
    if (!std::isfinite(value)) return;
    auto it = _floats.find(name);
    if (it == _floats.end()) {
        _floats.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

float Animator::GetFloat(std::string_view name, float fallback) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? fallback : it->second;
}

void Animator::SetLookAtWeight(float weight) {
    _lookWeight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

void Animator::Advance(float dt) {
    if (_layers.empty()) return;
    _fadeElapsed += std::max(0.0f, dt);
    const float rise = _fadeDuration > 0 ? std::min(1.0f, _fadeElapsed / _fadeDuration) : 1.0f;
    _layers.back().weight = rise;
    // The states fading out share what is left in the proportions they had when the fade began.
    float fadingTotal = 0;
    for (size_t i = 0; i + 1 < _layers.size(); ++i) fadingTotal += _layers[i].startWeight;
    for (size_t i = 0; i + 1 < _layers.size(); ++i) {
        _layers[i].weight = fadingTotal > 0 ? _layers[i].startWeight / fadingTotal * (1.0f - rise) : 0.0f;
    }
    if (rise >= 1.0f) _layers.erase(_layers.begin(), _layers.end() - 1);
    for (Layer& layer : _layers) layer.time += std::max(0.0f, dt);
    ApplyPose();
    for (AnimatorIkListener* listener : GetObject().FindComponents<AnimatorIkListener>())
        listener->OnAnimatorIk(*this);
    ApplyLookAt();
}

void Animator::ApplyPose() {
    const ClipParameter parameter = [this](std::string_view name, float fallback) {
        return GetFloat(name, fallback);
    };
    glm::vec4 rotations[kBodyPartCount] = {};
    glm::vec3 offsets[kBodyPartCount] = {};
    bool posed = false;
    for (const Layer& layer : _layers) {
        if (layer.weight <= 0) continue;
        posed = true;
        CharacterPose pose;
        layer.clip(layer.time, parameter, pose);
        // A part the clip leaves alone is held at rest for this layer's share.
        for (int i = 0; i < kBodyPartCount; ++i) {
            const PartPose& p = pose.parts[i];
            glm::vec4 q(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w);
            // q and -q are the same turn: keep them on one side so they add up.
            if (glm::dot(q, rotations[i]) < 0) q = -q;
            rotations[i] += q * layer.weight;
            offsets[i] += p.offset * layer.weight;
        }
    }
    if (!posed) return;
    for (int i = 0; i < kBodyPartCount; ++i) {
        Transform* t = _parts[i].transform.Get();
        if (!t) continue;
        glm::quat rotation(1, 0, 0, 0);
        if (glm::length(rotations[i]) > 1e-6f) {
            const glm::vec4 q = glm::normalize(rotations[i]);
            rotation = glm::quat(q.w, q.x, q.y, q.z);
        }
        t->SetLocalPose(_parts[i].restPosition + offsets[i], _parts[i].restRotation * rotation);
    }
}

void Animator::ApplyLookAt() {
    if (_lookWeight <= 0) return;
    const Part& part = _parts[static_cast<int>(BodyPart::Head)];
    Transform* head = part.transform.Get();
    if (!head) return;
    Transform* parent = head->Parent();
    const glm::vec3 from = head->Position();
    glm::vec3 direction = _lookAt - from;
    if (parent) direction = parent->InverseTransformDirection(direction);
    direction = glm::inverse(part.restRotation) * direction;
    // Nothing to turn to: the target is at the head, or not a place at all (NaN).
    if (!(glm::length(direction) >= 1e-4f) || !std::isfinite(glm::length(direction))) return;
    direction = glm::normalize(direction);
    // Left-handed: yaw turns +z towards +x; pitch down is positive about x.
    const float yaw =
        std::clamp(std::atan2(direction.x, direction.z), glm::radians(-75.0f), glm::radians(75.0f));
    const float pitch = std::clamp(-std::asin(std::clamp(direction.y, -1.0f, 1.0f)), glm::radians(-40.0f),
                                   glm::radians(40.0f));
    const glm::quat look = part.restRotation * glm::angleAxis(yaw, glm::vec3(0, 1, 0)) *
                           glm::angleAxis(pitch, glm::vec3(1, 0, 0));
    head->SetLocalRotation(glm::slerp(head->LocalRotation(), look, _lookWeight));
}

}  // namespace engine
