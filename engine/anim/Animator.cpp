#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

const char* const partNames[] = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};

}  // namespace

void Animator::OnAlive() {
    FindParts();
    if (_layers.empty() && HasState(defaultState)) _layers.push_back({defaultState, 0, 1, 1});
}

void Animator::OnFrame() { Advance(GetTime().DeltaTime()); }

void Animator::FindParts() {
    for (const char* name : partNames) {
        SceneObject* object = GetObject().FindDescendant(name);
        if (!object) continue;
        Transform& t = object->GetTransform();
        _parts[name] = {WeakRef<Transform>::To(&t), t.LocalPosition(), t.LocalRotation()};
    }
}

bool Animator::HasState(std::string_view state) const { return BuiltInClips().contains(state); }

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
    _layers.push_back({std::string(state), 0, 0, 0});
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
    for (AnimatorIkListener* listener : GetObject().FindComponents<AnimatorIkListener>()) listener->OnAnimatorIk(*this);
    ApplyLookAt();
}

void Animator::ApplyPose() {
    const auto parameter = [this](std::string_view name, float fallback) { return GetFloat(name, fallback); };
    struct Sum {
        glm::vec4 rotation{0};
        glm::vec3 offset{0};
    };
    std::map<std::string, Sum, std::less<>> sums;
    for (const Layer& layer : _layers) {
        if (layer.weight <= 0) continue;
        CharacterPose pose;
        BuiltInClips().find(layer.state)->second(layer.time, parameter, pose);
        // A part the clip leaves alone is held at rest for this layer's share.
        for (const auto& [name, part] : _parts) {
            const auto it = pose.find(name);
            const PartPose p = it == pose.end() ? PartPose{} : it->second;
            Sum& sum = sums[name];
            glm::vec4 q(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w);
            // q and -q are the same turn: keep them on one side so they add up.
            if (glm::dot(q, sum.rotation) < 0) q = -q;
            sum.rotation += q * layer.weight;
            sum.offset += p.offset * layer.weight;
        }
    }
    for (auto& [name, part] : _parts) {
        Transform* t = part.transform.Get();
        const auto it = sums.find(name);
        if (!t || it == sums.end()) continue;
        glm::quat rotation(1, 0, 0, 0);
        if (glm::length(it->second.rotation) > 1e-6f) {
            const glm::vec4 q = glm::normalize(it->second.rotation);
            rotation = glm::quat(q.w, q.x, q.y, q.z);
        }
        t->SetLocalPose(part.restPosition + it->second.offset, part.restRotation * rotation);
    }
}

void Animator::ApplyLookAt() {
    if (_lookWeight <= 0) return;
    auto it = _parts.find("Head");
    if (it == _parts.end()) return;
    Transform* head = it->second.transform.Get();
    if (!head) return;
    Transform* parent = head->Parent();
    const glm::vec3 from = head->Position();
    glm::vec3 direction = _lookAt - from;
    if (parent) direction = parent->InverseTransformDirection(direction);
    direction = glm::inverse(it->second.restRotation) * direction;
    // Nothing to turn to: the target is at the head, or not a place at all (NaN).
    if (!(glm::length(direction) >= 1e-4f) || !std::isfinite(glm::length(direction))) return;
    direction = glm::normalize(direction);
    // Left-handed: yaw turns +z towards +x; pitch down is positive about x.
    const float yaw = std::clamp(std::atan2(direction.x, direction.z), glm::radians(-75.0f), glm::radians(75.0f));
    const float pitch = std::clamp(-std::asin(std::clamp(direction.y, -1.0f, 1.0f)), glm::radians(-40.0f),
                                   glm::radians(40.0f));
    const glm::quat look = it->second.restRotation * glm::angleAxis(yaw, glm::vec3(0, 1, 0)) *
                           glm::angleAxis(pitch, glm::vec3(1, 0, 0));
    head->SetLocalRotation(glm::slerp(head->LocalRotation(), look, _lookWeight));
}

}  // namespace engine
