/*
 * Moves a transform's height or punches its scale along a curve, one step per frame. The functions
 * in Tweens add a tween component to the transform's object; OnFrame then turns elapsed game time
 * into progress, which the subclass's Apply writes to the transform. Finish is the one path to the
 * end state, reached when time runs out or through Kill(true), and _done keeps it from running
 * twice.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

float ApplyEase(TweenEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case TweenEase::Linear:
            return t;
        case TweenEase::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case TweenEase::InOutQuad:
            // The two halves meet at 0.5: t = 0.25 gives 2 * 0.0625 = 0.125, and t = 0.75 gives 1
            // - 2 * 0.0625 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

float PunchCurve(float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    float swing = std::sin(2.0f * std::numbers::pi_v<float> * float(std::max(1, vibrato)) * t);
    // With vibrato 10 and elasticity 0.5, t = 0.075 gives sin(1.5 pi) = -1, halved here to -0.5
    // and then faded by 0.925 to about -0.46. A non-finite elasticity counts as 1.
    if (swing < 0) swing *= std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    return swing * (1.0f - t);
}

void Tween::OnFrame() {
    if (_done) return;
    _elapsed += GetTime().DeltaTime();
    if (_elapsed >= _duration) {
        Finish();
        return;
    }
    Apply(_duration > 0 ? _elapsed / _duration : 1.0f);
}

void Tween::Finish() {
    // Set before Apply, so a Kill or OnFrame that reaches this tween again returns at once.
    _done = true;
    Apply(1.0f);
    Destroy();
}

void Tween::Kill(bool complete) {
    if (_done) return;
    if (complete) {
        Finish();
    } else {
        _done = true;
        Destroy();
    }
}

namespace {

class MoveYTween final : public Tween {
public:
    MoveYTween(float from, float to, float duration, TweenEase ease)
        : Tween(duration), _from(from), _to(to), _ease(ease) {}

protected:
    void Apply(float t) override {
        Transform& transform = GetTransform();
        // Read afresh on each step, so changes other code makes to x and z during the tween
        // survive.
        glm::vec3 position = transform.Position();
        position.y = _from + (_to - _from) * ApplyEase(_ease, t);
        transform.SetPosition(position);
    }

private:
    float _from, _to;
    TweenEase _ease;
};

class PunchScaleTween final : public Tween {
public:
    PunchScaleTween(const glm::vec3& rest, const glm::vec3& punch, float duration, int vibrato,
                    float elasticity)
        : Tween(duration), _rest(rest), _punch(punch), _vibrato(vibrato), _elasticity(elasticity) {}

    const glm::vec3& Rest() const { return _rest; }

protected:
    void Apply(float t) override {
        // The last step lands exactly on the rest scale, with no rounding left over.
        GetTransform().SetLocalScale(t >= 1.0f ? _rest
                                               : _rest + _punch * PunchCurve(t, _vibrato, _elasticity));
    }

private:
    glm::vec3 _rest, _punch;
    int _vibrato;
    float _elasticity;
};

}  // namespace

WeakRef<Tween> Tweens::MoveY(Transform& transform, float worldY, float duration, TweenEase ease) {
    auto& tween =
        transform.GetObject().AddComponent<MoveYTween>(transform.Position().y, worldY, duration, ease);
    return WeakRef<Tween>::To(&tween);
}

WeakRef<Tween> Tweens::PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                                  float elasticity) {
    // This must come before LocalScale is read below, or the new punch would take a half-punched
    // scale as its rest and settle there.
    for (PunchScaleTween* running : transform.GetObject().FindComponents<PunchScaleTween>())
        running->Kill(true);
    auto& tween = transform.GetObject().AddComponent<PunchScaleTween>(transform.LocalScale(), punch, duration,
                                                                      vibrato, elasticity);
    return WeakRef<Tween>::To(&tween);
}

}  // namespace engine
