// Particle systems: emission over time at 1/30 s frames, stopping and ending, time scale 0,
// pause, play-on-awake, deactivation, simulation space, seeding, drawing and the settings file
// (with the values it may hold).
#include <gtest/gtest.h>

#include <iterator>

#include "engine/assets/SceneBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/particles/ParticleSimulation.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/render/particles/ParticleUpdateJob.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// A system that plays at once and whose particles outlive the test unless told otherwise.
ParticleSystem* AddSystem(TestWorld& t, const char* name = "Sparks") {
    auto* system = t.Create(name)->AddComponent<ParticleSystem>();
    system->main.startLifetime = 100.0f;
    system->main.loop = false;
    system->main.duration = 1.0f;
    // With the rate at zero, a test sees only the emission it sets itself. Settings may still be
    // changed after this returns, as long as it is before the first step.
    system->emission.rateOverTime = 0.0f;
    return system;
}

// Puts the time scale back to 1 when a test leaves, also when a failed ASSERT returns early. The
// scale is set through a static call, so a value of 0 left behind could freeze the tests that run
// later in the same process.
class TimeScaleGuard {
public:
    ~TimeScaleGuard() { Time::SetTimeScale(1.0f); }
};

}  // namespace

// Runs a table of emission settings, each case in a new world, and compares the particle count at
// several points in time. Particles live 100 s here, so a count can only grow and equals the
// number born so far.
TEST(ParticleSystem, EmissionCountsOverTimeForARateAndBursts) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        bool loop;
        std::vector<std::pair<int, size_t>> framesAndCounts;  // after that many frames in all
    };
    // A rate of 10 per second at 1/30 s frames gives one particle for 3 frames, so frames 1 and 2
    // still count 0 and frame 15 counts 5. Without looping the count stays at 10 after frame 30.
    // Bursts are checked a frame before and a frame after they are due, such as 14 and 16 around
    // 0.5 s, so rounding on the exact frame does not matter.
    const std::vector<Case> cases = {
        {"ten per second over a one-second cycle", 10.0f, {}, false, {{1, 0}, {2, 0}, {3, 1}, {15, 5}, {30, 10}, {60, 10}}},
        {"looping rate goes on", 10.0f, {}, true, {{30, 10}, {60, 20}}},
        {"bursts at 0 and 0.5 s", 0.0f, {{0.0f, 5}, {0.5f, 3}}, false, {{1, 5}, {14, 5}, {16, 8}, {60, 8}}},
        {"a looping burst fires every cycle", 0.0f, {{0.0f, 4}}, true, {{1, 4}, {29, 4}, {31, 8}, {59, 8}, {61, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        ParticleSystem* system = AddSystem(t);
        system->emission.rateOverTime = c.rate;
        system->emission.bursts = c.bursts;
        system->main.loop = c.loop;
        int stepped = 0;
        for (auto [frames, expected] : c.framesAndCounts) {
            // The table holds totals since the start, so only the difference is stepped: going
            // from 3 to 15 runs 12 frames.
            t.Step(frames - stepped);
            stepped = frames;
            EXPECT_EQ(system->ParticleCount(), expected) << "after " << frames << " frames";
        }
    }
}

TEST(ParticleSystem, StopLetsLiveParticlesRunOutThenIsAliveTurnsFalse) {
    TestWorld t;
    ParticleSystem* system = AddSystem(t);
    system->main.loop = true;
    system->main.startLifetime = 1.0f;
    system->emission.rateOverTime = 30.0f;
    t.Step(45);  // a steady state: as many end each frame as are born
    const size_t live = system->ParticleCount();
    // One birth a frame and a life of 30 frames settle near 30 particles; the lower limit leaves
    // room for the frames at either end.
    ASSERT_GT(live, 25u);
    system->Stop();
    EXPECT_FALSE(system->IsEmitting());
    // Stop turns IsPlaying off at once, even with particles left. That differs from a one-shot
    // cycle that runs out by itself, where IsPlaying holds until the last particle is gone.
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsAlive());
    t.Step(10);
    EXPECT_GT(system->ParticleCount(), 0u);
    EXPECT_LT(system->ParticleCount(), live);  // the oldest are gone, nothing new came
    // With the 10 frames before it, this makes about 1.33 s since Stop, longer than the 1 s life
    // of the youngest particle.
    t.StepSeconds(1.0f);
    EXPECT_EQ(system->ParticleCount(), 0u);
    EXPECT_FALSE(system->IsAlive());
}

TEST(ParticleSystem, AOneShotSystemPlaysUntilItsCycleIsOverAndItsLastParticleGone) {
    TestWorld t;
    ParticleSystem* system = AddSystem(t);
    system->main.duration = 0.5f;
    system->main.startLifetime = 1.0f;
    system->emission.bursts = {{0.0f, 6}};
    // The burst at time 0 fires in this first step, so all six particles have nearly the same age
    // and end together about 1 s later.
    t.Step();
    EXPECT_TRUE(system->IsPlaying());
    // Now at about 0.63 s: past the 0.5 s cycle, short of the 1 s life.
    t.StepSeconds(0.6f);
    EXPECT_FALSE(system->IsEmitting());  // the cycle is over
    EXPECT_TRUE(system->IsPlaying());    // but its particles still live
    // Now at about 1.13 s, so the particles have ended too and nothing keeps the system playing.
    t.StepSeconds(0.5f);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->IsAlive());
}

TEST(ParticleSystem, TimeScaleZeroFreezesParticlesAndEmission) {
    TestWorld t;
    TimeScaleGuard guard;
    ParticleSystem* system = AddSystem(t);
    system->main.loop = true;
    system->main.startLifetime = 1.0f;
    system->emission.rateOverTime = 20.0f;
    t.Step(10);
    // A copy, so that the steps below cannot change the values they are compared with.
    const std::vector<Particle> before(system->Particles().begin(), system->Particles().end());
    Time::SetTimeScale(0.0f);
    t.Step(60);
    // An ASSERT, because the loop below indexes the live list by the size of the copy.
    ASSERT_EQ(system->ParticleCount(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(system->Particles()[i].position, before[i].position);
        EXPECT_EQ(system->Particles()[i].age, before[i].age);
    }
    Time::SetTimeScale(1.0f);
    t.Step();
    // Only 11 frames have moved time on, well short of the 1 s life, so no particle has been
    // removed and index 0 is still the same one.
    EXPECT_NE(system->Particles()[0].age, before[0].age);
}

TEST(ParticleSystem, PauseFreezesUntilPlayGoesOn) {
    TestWorld t;
    ParticleSystem* system = AddSystem(t);
    system->emission.rateOverTime = 30.0f;
    t.Step(5);
    system->Pause();
    const size_t count = system->ParticleCount();
    const double at = system->CycleTime();
    t.Step(10);
    EXPECT_TRUE(system->IsPaused());
    EXPECT_TRUE(system->IsAlive());
    EXPECT_EQ(system->ParticleCount(), count);
    system->Play();
    t.Step();
    // The pause began near 5/30 = 0.17 s. A restart would read about 0.03 and fail the first
    // check; counting the ten paused frames would add a third of a second and fail the second.
    EXPECT_GT(system->CycleTime(), at);
    EXPECT_LT(system->CycleTime(), at + 0.05);  // went on from where it was, not from 0
}

TEST(ParticleSystem, PlayOnAwakeIsReadAtTheFirstStepAndDeactivationClears) {
    TestWorld t;
    ParticleSystem* autoStart = AddSystem(t, "Auto");
    autoStart->emission.bursts = {{0.0f, 3}};
    ParticleSystem* manual = AddSystem(t, "Manual");
    manual->emission.bursts = {{0.0f, 3}};
    manual->main.playOnAwake = false;  // set after the component awoke, still in time
    t.Step();
    EXPECT_EQ(autoStart->ParticleCount(), 3u);
    EXPECT_EQ(manual->ParticleCount(), 0u);
    EXPECT_FALSE(manual->IsAlive());

    autoStart->GetGameObject().SetActive(false);
    // Checked without a step in between: deactivation itself clears the particles, not the next
    // update.
    EXPECT_EQ(autoStart->ParticleCount(), 0u);
    EXPECT_FALSE(autoStart->IsAlive());
    // Switched off before the object comes back, so a count of 0 after the step shows that neither
    // the old particles nor the earlier playing state returns.
    autoStart->main.playOnAwake = false;
    autoStart->GetGameObject().SetActive(true);
    t.Step();
    EXPECT_EQ(autoStart->ParticleCount(), 0u);
}

TEST(ParticleSystem, WorldSpaceParticlesStayBehindLocalOnesMoveWithTheObject) {
    TestWorld t;
    ParticleSystem* world = AddSystem(t, "World");
    ParticleSystem* local = AddSystem(t, "Local");
    for (ParticleSystem* s : {world, local}) {
        // No speed and a point shape put the particle exactly at its object's origin, which is
        // what lets the positions below be compared without a tolerance.
        s->main.startSpeed = 0.0f;
        s->shape.type = ParticleShapeType::Point;
        s->emission.bursts = {{0.0f, 1}};
    }
    world->main.simulationSpace = ParticleSpace::World;
    t.Step();
    // Moved only after both particles are born, and no step follows, so the difference comes from
    // how the draws are collected: a local particle takes the object's present position, a world
    // one keeps the place of its birth.
    for (ParticleSystem* s : {world, local}) s->GetTransform().SetPosition({5, 0, 0});
    std::vector<ParticleDraw> draws;
    ParticleSimulation::CollectDraws(t.world, draws);
    ASSERT_EQ(draws.size(), 2u);
    // The indices count on draws arriving in the order the systems were added, World first.
    EXPECT_EQ(draws[0].position, glm::vec3(0, 0, 0));
    EXPECT_EQ(draws[1].position, glm::vec3(5, 0, 0));
}

TEST(ParticleSystem, GravityPullsDownAndTheSameSeedPlaysTheSame) {
    auto run = [](uint32_t seed) {
        TestWorld t;
        // Seeded before the system exists, so that no random number it uses can come from an
        // earlier state of the generator.
        Random::InitState(seed);
        ParticleSystem* system = AddSystem(t);
        system->main.gravityModifier = 1.0f;
        system->shape.type = ParticleShapeType::Sphere;
        system->emission.bursts = {{0.0f, 20}};
        t.Step(10);
        // Copied out, because the world and its particles go when the lambda returns.
        return std::vector<Particle>(system->Particles().begin(), system->Particles().end());
    };
    const auto first = run(7);
    const auto again = run(7);
    const auto other = run(8);
    ASSERT_EQ(first.size(), 20u);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, again[i].position);
    // Guards against a pass where the seed has no effect: the sphere shape must place or aim the
    // first particle differently for seed 8.
    EXPECT_NE(first[0].position, other[0].position);
    // 9 frames of gravity since emission: each particle has lost 9.81 * 9 / 30 m/s upwards.
    EXPECT_LT(first[0].velocity.y, -0.5f);
}

TEST(ParticleSystem, IsAliveAsksTheSystemsBelowWhenToldTo) {
    TestWorld t;
    ParticleSystem* parent = AddSystem(t, "Parent");
    parent->main.playOnAwake = false;
    GameObject* childObject = t.Create("Child", &parent->GetTransform());
    // Built by hand, because AddSystem cannot place its object under a parent. The remaining
    // settings keep their defaults, which is enough for one step.
    auto* child = childObject->AddComponent<ParticleSystem>();
    child->emission.rateOverTime = 0.0f;
    child->emission.bursts = {{0.0f, 2}};
    child->main.loop = false;
    t.Step();
    EXPECT_TRUE(parent->IsAlive());
    // The parent was not started and holds no particles, so only the child's burst makes the
    // default call true; passing false leaves the child out.
    EXPECT_FALSE(parent->IsAlive(false));
}

TEST(ParticleSystem, DrawsFollowTheCurvesOverLifeAndHiddenSystemsDrawNothing) {
    TestWorld t;
    ParticleSystem* system = AddSystem(t);
    system->main.startLifetime = 1.0f;
    system->main.startSize = 2.0f;
    // Equal ends turn the random colour range into one fixed colour, so the result can be
    // computed.
    system->main.startColor.min = system->main.startColor.max = glm::vec4(1, 0.5f, 0, 1);
    system->emission.bursts = {{0.0f, 1}};
    system->colorOverLifetime.keys = {{0.0f, glm::vec4(1)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
    system->sizeOverLifetime.keys = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    t.Step(16);  // emitted at age 0 in the first frame, 15 frames later half its life has passed
    std::vector<ParticleDraw> draws;
    ParticleSimulation::CollectDraws(t.world, draws);
    ASSERT_EQ(draws.size(), 1u);
    // At half of its life the size curve gives 0.5, multiplied by the start size: 2 * 0.5 = 1.
    // Alpha falls the same way from 1 to 0.5, while green keeps its start value of 0.5, as the
    // colour keys hold 1 there.
    EXPECT_NEAR(draws[0].size, 1.0f, 1e-3f);
    EXPECT_NEAR(draws[0].color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(draws[0].color.g, 0.5f);
    system->rendererEnabled = false;
    // Emptied so that the check below speaks only of the second collection. The particle is still
    // alive; only its drawing is switched off.
    draws.clear();
    ParticleSimulation::CollectDraws(t.world, draws);
    EXPECT_TRUE(draws.empty());
}

TEST(ParticleSystem, UpdateJobDropsEndedParticlesAndKeepsTheRest) {
    std::vector<Particle> particles(4);
    for (size_t i = 0; i < particles.size(); ++i) {
        particles[i].lifetime = i % 2 == 0 ? 0.05f : 1.0f;  // the first and third end this step
        // The z speed serves as a tag that tells the particles apart after they have been moved.
        particles[i].velocity = {0, 0, static_cast<float>(i)};
    }
    const ParticleUpdateJob job{particles, 0.1f, {0, -10, 0}, 0.0f};
    ASSERT_EQ(job.Validate(), "");
    // Run returns how many particles are left and packs them at the front without keeping their
    // order: of 0, 1, 2, 3 the survivors are 1 and 3, which end up as 3, 1. Only entries below the
    // returned count may be read.
    ASSERT_EQ(job.Run(), 2u);
    EXPECT_FLOAT_EQ(particles[0].velocity.z, 3.0f);  // the last moved into the first's place
    EXPECT_FLOAT_EQ(particles[1].velocity.z, 1.0f);
    // One step of gravity: -10 * 0.1 = -1.
    EXPECT_FLOAT_EQ(particles[1].velocity.y, -1.0f);
    // A negative time step must get another answer than the valid job got above.
    EXPECT_NE((ParticleUpdateJob{particles, -1.0f}.Validate()), "");
}

TEST(ParticleSystem, SettingsReadFromTheFileWithErrorsNamingTheField) {
    TestWorld t;
    const char* file = R"({"name": "Puff", "components": [{"type": "ParticleSystem",
        "main": {"duration": 0.4, "loop": false, "startSpeed": [1, 3], "startColor": [[1, 0, 0, 1], [0, 0, 1, 1]],
                 "simulationSpace": "world"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]},
        "shape": {"type": "sphere", "radius": 0.2},
        "sizeOverLifetime": {"keys": [{"time": 1, "size": 0}, {"time": 0, "size": 1}]}}]})";
    LoadContext context;
    context.file = "Puff.json";
    // Errors are gathered in the context instead of being thrown, so the test has to look there
    // before it trusts the settings.
    GameObject* puff = SceneBuilder::BuildTree(Json::parse(file), t.scene, nullptr, context);
    ASSERT_TRUE(context.errors.empty()) << context.errors.front();
    auto* system = puff->GetComponent<ParticleSystem>();
    // A two-element array sets the ends of a random range; the colours below work the same way
    // with two arrays of four.
    EXPECT_FLOAT_EQ(system->main.startSpeed.min, 1.0f);
    EXPECT_FLOAT_EQ(system->main.startSpeed.max, 3.0f);
    EXPECT_EQ(system->main.startColor.max, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(system->main.simulationSpace, ParticleSpace::World);
    EXPECT_EQ(system->shape.type, ParticleShapeType::Sphere);
    EXPECT_FLOAT_EQ(system->sizeOverLifetime.keys.front().time, 0.0f);  // put in time order
    EXPECT_EQ(system->emission.bursts.size(), 1u);

    LoadContext bad;
    bad.file = "Bad.json";
    SceneBuilder::BuildTree(Json::parse(R"({"name": "Bad", "components": [{"type": "ParticleSystem",
        "shape": {"type": "star"}}]})"), t.scene, nullptr, bad);
    // One wrong word gives exactly one error, and its text holds the path of the field.
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_NE(bad.errors[0].find("shape.type"), std::string::npos) << bad.errors[0];
}

TEST(ParticleSystem, AbsurdSettingsAreErrorsNamingTheEffectAndTheFieldAndKeepTheirDefaults) {
    TestWorld t;
    LoadContext context;
    context.file = "Effects/Absurd";
    GameObject* absurd = SceneBuilder::BuildTree(Json::parse(R"({"name": "Stars", "components": [{"type": "ParticleSystem",
        "main": {"duration": 1e30, "startLifetime": [-1, 1e39], "startSpeed": -3, "startSize": 1e39,
                 "maxParticles": 2000000000},
        "emission": {"rateOverTime": 1e20, "bursts": [{"time": 0, "count": -5}, {"time": 0.1, "count": 2000000000},
                                                      {"time": 0.2, "count": 3}]},
        "shape": {"radius": -1},
        "sizeOverLifetime": {"keys": [{"time": 0, "size": 1e9}]}}]})"), t.scene, nullptr, context);
    // Bad values do not stop the object from being built.
    ASSERT_NE(absurd, nullptr);
    const char* fields[] = {"main.duration", "main.startLifetime", "main.startSpeed", "main.startSize", "main.maxParticles",
                            "emission.rateOverTime", "emission.bursts[0].count", "emission.bursts[1].count",
                            "shape.radius", "sizeOverLifetime.keys[0].size"};
    // Equal sizes, together with the search below, show that the ten bad fields are reported once
    // each and that good values, such as the third burst's count of 3, raise nothing.
    EXPECT_EQ(context.errors.size(), std::size(fields));
    for (const char* field : fields) {
        bool named = false;
        for (const std::string& error : context.errors)
            named = named || (error.rfind("Effects/Absurd: object 'Stars', field 'ParticleSystem.", 0) == 0 &&
                              error.find(std::string(field) + "'") != std::string::npos && error.find(" is outside ") != std::string::npos);
        EXPECT_TRUE(named) << field;
    }
    // The same problem also reaches the log, with the value as read, the allowed range and what is
    // used instead.
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "1e+20 is outside 0 to 100000 particles per second; kept at 10"));
    // What is left plays as an ordinary effect (under the sanitizers: no count it cannot hold).
    auto* system = absurd->GetComponent<ParticleSystem>();
    EXPECT_EQ(system->main.maxParticles, 1000);
    EXPECT_FLOAT_EQ(system->emission.rateOverTime, 10.0f);
    // A refused count does not drop its burst, so the third burst of the file is still at index 2.
    ASSERT_EQ(system->emission.bursts.size(), 3u);
    EXPECT_EQ(system->emission.bursts[2].count, 3);
    t.StepSeconds(12.0f);
    EXPECT_GT(system->ParticleCount(), 0u);
    EXPECT_LE(system->ParticleCount(), 1000u);
}
