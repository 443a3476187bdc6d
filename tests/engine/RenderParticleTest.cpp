/*
 * Steps a particle system by hand and counts its particles, to check emission rates, bursts,
 * stopping and odd input. The fixture puts one system on an object and stops it, a test sets its
 * fields and calls Play, and Step then advances it in fixed slices. In the parent and child test
 * the child is stepped by a call of its own.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"

namespace {

// An effect object with a particle system, stopped until a test plays it, stepped by hand.
class RenderParticleTest : public ::testing::Test {
protected:
    RenderParticleTest() : world(clock) {
        auto& object = world.CreateObject("Effect");
        object.GetTransform().SetPosition({1, 2, 3});
        system = &object.AddComponent<engine::ParticleSystem>();
        system->Stop();  // it came alive playing, as playOnAwake says
        // Ten seconds outlasts the steps of a test that keeps this value, and zero speed leaves
        // particles where they were born, so counts and positions stay predictable.
        system->startLifetime = 10.0f;
        system->startSpeed = 0.0f;
    }

    // Steps of 1/60 s, as the frame loop gives them.
    static void Step(engine::ParticleSystem& s, int frames) {
        for (int i = 0; i < frames; ++i) s.Simulate(1.0f / 60.0f);
    }

    engine::ManualClock clock;
    engine::World world;
    engine::ParticleSystem* system = nullptr;
};

TEST_F(RenderParticleTest, ContinuousEmissionFollowsTheRateAndStartsWithTheStartColour) {
    system->rateOverTime = 30.0f;
    system->duration = 5.0f;
    system->startColor = engine::Color{0.2f, 0.4f, 0.6f, 0.8f};
    system->startSize = 0.7f;
    system->Play();
    Step(*system, 60);
    // The rate is 30 a second over 60 steps of 1/60 s; summing such steps in floats can put one
    // birth either side of the end.
    EXPECT_NEAR(system->ParticleCount(), 30, 1);
    const engine::Particle& p = system->Particles().front();
    EXPECT_EQ(p.color.b, 0.6f);
    EXPECT_EQ(p.size, 0.7f);
    EXPECT_NEAR(glm::length(p.position - glm::vec3(1, 2, 3)), 0.0f, system->shapeRadius + 1e-4f)
        << "born at the object";
}

TEST_F(RenderParticleTest, BurstsGoOffOncePerCycleAndAOneShotEndsAfterItsDuration) {
    system->duration = 0.5f;
    system->bursts = {{0.0f, 4}, {0.25f, 2}};
    system->looping = true;
    system->Play();
    // 55 steps reach about 0.92 s. Bursts fall at 0, 0.25, 0.5 and 0.75 s, so two cycles of 4 + 2
    // give 12.
    Step(*system, 55);  // into the second cycle, past its late burst
    EXPECT_EQ(system->ParticleCount(), 12);

    system->Stop(true, true);
    system->looping = false;
    system->startLifetime = 0.4f;
    system->Play();
    // 31 steps are about 0.52 s, just past the duration. The burst at 0 died at 0.4 s, while the
    // one at 0.25 s lasts to 0.65 s and is gone after 15 more steps, at about 0.77 s.
    Step(*system, 31);
    EXPECT_FALSE(system->IsPlaying()) << "one cycle of its duration, then it stops";
    EXPECT_EQ(system->ParticleCount(), 2) << "the late burst still lives";
    EXPECT_TRUE(system->IsAlive());
    Step(*system, 15);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(RenderParticleTest, EmissionOffEmitsNothingWhilePlaying) {
    system->rateOverTime = 50.0f;
    system->bursts = {{0.0f, 5}};
    system->emissionEnabled = false;
    system->Play();
    Step(*system, 30);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 0);
    system->emissionEnabled = true;
    Step(*system, 30);
    EXPECT_GT(system->ParticleCount(), 20);
}

TEST_F(RenderParticleTest, PlayAndStopReachChildSystemsUnlessAskedNotTo) {
    auto& child = world.CreateObject("Sparks", &system->GetObject()).AddComponent<engine::ParticleSystem>();
    child.Stop();
    child.rateOverTime = 20.0f;
    child.duration = 5.0f;
    system->Play(false);
    EXPECT_FALSE(child.IsPlaying());
    system->Play();
    EXPECT_TRUE(child.IsPlaying());
    Step(child, 30);
    EXPECT_GT(child.ParticleCount(), 0);

    system->Stop(false);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    system->Stop();
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_GT(child.ParticleCount(), 0) << "particles already out live on";
    system->Stop(true, true);
    EXPECT_EQ(child.ParticleCount(), 0) << "or vanish with clear";
}

TEST_F(RenderParticleTest, MaxParticlesCapsBurstsAndHugeRates) {
    system->maxParticles = 25;
    system->bursts = {{0.0f, 1000}};
    // In one step this rate asks for about 1.7e28 particles, far beyond the range of an int, so
    // the cap must apply before the number is converted.
    system->rateOverTime = 1e30f;
    system->duration = 1.0f;
    system->Play();
    Step(*system, 10);
    EXPECT_EQ(system->ParticleCount(), 25);
}

// Steps that are not numbers, or endless, must not hang the cycle loop or spread NaN.
TEST_F(RenderParticleTest, StepsAndRatesThatAreNotNumbersChangeNothing) {
    system->looping = true;
    system->rateOverTime = std::numeric_limits<float>::quiet_NaN();
    system->bursts = {{0.0f, 3}};
    system->Play();
    system->Simulate(std::numeric_limits<float>::infinity());
    system->Simulate(std::numeric_limits<float>::quiet_NaN());
    system->Simulate(-1.0f);
    EXPECT_EQ(system->ParticleCount(), 0);
    // Time stays at 0, so the burst due at 0 is still pending and goes off in the next valid step.
    EXPECT_EQ(system->Time(), 0.0f);
    Step(*system, 1);
    EXPECT_EQ(system->ParticleCount(), 3) << "the burst, and no NaN-many from the rate";
}

}  // namespace
