// Playing states, emission over the cycle, and the step and draw jobs of one particle system.
#include "engine/render/particles/ParticleSystem.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/particles/ParticleDrawJob.h"
#include "engine/render/particles/ParticleEmitJob.h"
#include "engine/render/particles/ParticleSimulation.h"
#include "engine/render/particles/ParticleUpdateJob.h"

namespace engine {

namespace {
// Runs one particle system: play state, timed emission, movement and billboards. Simulate first
// settles a pending auto-play, then updates the live particles, then emits what the cycle owes,
// and last checks whether a one-shot effect is over. Live particles fill the front of store up to
// count, and the update, emit and draw jobs work on spans of it, so setting count to 0 is enough
// to remove them all.
constexpr float GRAVITY = 9.81f;         // m/s^2
constexpr float MIN_DURATION = 0.05f;    // seconds; a shorter cycle counts as this long
// At 10 particles per second, a summed time of 0.099999 s gives 0.99999 due; the tolerance lifts
// it past 1, so the particle does not come a frame late.
constexpr double RATE_TOLERANCE = 1e-4;  // particles; absorbs the rounding of summed frame times
}  // namespace

ParticleSystem::~ParticleSystem() { ParticleSimulation::Unregister(*this); }

void ParticleSystem::Awake() { ParticleSimulation::Register(*this); }

// Only a request: an explicit Play, Stop or Pause before the next Simulate clears the flag and
// wins.
void ParticleSystem::OnEnable() { autoPlayPending = true; }

void ParticleSystem::OnDisable() {
    state = State::Stopped;
    count = 0;
    autoPlayPending = false;
}

void ParticleSystem::Play() {
    autoPlayPending = false;
    // Resuming keeps cycleTime, emittedByRate and the random state, so nothing already emitted in
    // this cycle is emitted again.
    if (state == State::Paused) {
        state = State::Playing;
        return;
    }
    if (IsEmitting()) return;
    state = State::Playing;
    cycleTime = 0.0;
    emittedByRate = 0;
    random.Seed(static_cast<uint32_t>(Random::Range(1, INT_MAX)));
}

void ParticleSystem::Stop() {
    autoPlayPending = false;
    state = State::Stopped;
}

void ParticleSystem::Pause() {
    autoPlayPending = false;
    // A stopped system whose particles are still alive can be paused too, which freezes them in
    // place.
    if (state == State::Playing || count > 0) state = State::Paused;
}

void ParticleSystem::Clear() { count = 0; }

bool ParticleSystem::IsEmitting() const {
    return state == State::Playing && (main.loop || cycleTime < EffectiveDuration());
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (count > 0 || state != State::Stopped) return true;
    return withChildren && AliveBelow(GetGameObject());
}

bool ParticleSystem::AliveBelow(const GameObject& object) const {
    for (const auto& child : object.Children()) {
        if (child->IsDestroyed()) continue;
        const ParticleSystem* system = child->GetComponent<ParticleSystem>();
        // Asks the child for itself alone, because AliveBelow already descends into its children;
        // passing true would walk them twice.
        if ((system && system->IsAlive(false)) || AliveBelow(*child)) return true;
    }
    return false;
}

// The positive floor also lets the loop in AdvanceCycle end: subtracting a duration of 0 would
// never bring the time down.
float ParticleSystem::EffectiveDuration() const { return std::max(main.duration, MIN_DURATION); }

void ParticleSystem::Simulate(float deltaTime) {
    if (autoPlayPending) {
        autoPlayPending = false;
        if (main.playOnAwake && state == State::Stopped) Play();
    }
    // The negated test also turns away a NaN step, which a plain comparison with <= 0 would let
    // through.
    if (state == State::Paused || !(deltaTime > 0.0f)) return;
    if (count > 0) {
        glm::vec3 gravity(0.0f, -GRAVITY * main.gravityModifier, 0.0f);
        // Local velocities are in the object's axes, so the world's downward pull is turned into
        // them; otherwise particles of a tilted object would fall sideways.
        if (main.simulationSpace == ParticleSpace::Local) gravity = GetTransform().InverseTransformDirection(gravity);
        const ParticleUpdateJob job{{store.data(), count}, deltaTime, gravity, std::max(main.drag, 0.0f)};
        assert(job.Validate().empty());
        // The result becomes the live count, so the survivors must sit at the front of store.
        count = job.Run();
    }
    // Emission follows the update, so new particles are first drawn at age 0 and start moving in
    // the next step.
    if (state == State::Playing) AdvanceCycle(deltaTime);
    if (state == State::Playing && !main.loop && cycleTime >= EffectiveDuration() && count == 0) state = State::Stopped;
}

// Emits what falls due between the cycle's time before and after the step; a looping system
// may finish several cycles in one long step.
void ParticleSystem::AdvanceCycle(float deltaTime) {
    const double duration = EffectiveDuration();
    double from = cycleTime;
    double to = cycleTime + deltaTime;
    if (!main.loop) {
        if (from < duration) EmitBetween(from, std::min(to, duration));
        // Held at the duration, the value that IsEmitting and the end test in Simulate compare
        // against.
        cycleTime = std::min(to, duration);
        return;
    }
    // With a duration of 1, a cycle time of 0.9 and a step of 1.3, to is 2.2 and the spans emitted
    // are 0.9 to 1, 0 to 1 and 0 to 0.2.
    while (to >= duration) {
        EmitBetween(from, duration);
        to -= duration;
        from = 0.0;
        emittedByRate = 0;
    }
    EmitBetween(from, to);
    cycleTime = to;
}

// Rate emission counts the particles due since the cycle began, so the count does not drift
// with the frame rate; a burst fires in the step whose span [from, to) holds its time.
void ParticleSystem::EmitBetween(double from, double to) {
    if (emission.rateOverTime > 0.0f) {
        const auto due = static_cast<int64_t>(std::floor(emission.rateOverTime * to + RATE_TOLERANCE));
        if (due > emittedByRate) {
            Emit(static_cast<int>(std::min<int64_t>(due - emittedByRate, INT_MAX)));
            // Advances even when Emit drops particles at the cap, so they are not made up for
            // later in a burst.
            emittedByRate = due;
        }
    }
    for (const ParticleBurst& burst : emission.bursts)
        if (burst.time >= from && burst.time < to) Emit(burst.count);
}

void ParticleSystem::Emit(int wanted) {
    const auto limit = static_cast<std::size_t>(std::max(main.maxParticles, 0));
    if (wanted <= 0 || count >= limit) return;
    const std::size_t n = std::min(static_cast<std::size_t>(wanted), limit - count);
    // Doubling keeps regrowth rare, within the limit: 20 slots that must hold 21 become 40. Slots
    // past count hold leftovers that the emit job overwrites.
    if (store.size() < count + n) store.resize(std::min(limit, std::max(count + n, store.size() * 2)));
    const glm::mat4 toSimulation =
        main.simulationSpace == ParticleSpace::World ? GetTransform().LocalToWorldMatrix() : glm::mat4(1.0f);
    // Takes the pointer after the resize, which may have moved the buffer, and starts just past
    // the live particles.
    const ParticleEmitJob job{&main, &shape, toSimulation, &random, {store.data() + count, n}};
    assert(job.Validate().empty());
    job.Run();
    count += n;
}

void ParticleSystem::AppendDraws(std::vector<ParticleDraw>& out) const {
    if (count == 0) return;
    const std::size_t first = out.size();
    // Appends behind the billboards already in out, so systems can share one list.
    out.resize(first + count);
    const glm::mat4 toWorld =
        main.simulationSpace == ParticleSpace::Local ? GetTransform().LocalToWorldMatrix() : glm::mat4(1.0f);
    const ParticleDrawJob job{Particles(), {out.data() + first, count}, toWorld, &colorOverLifetime, &sizeOverLifetime};
    assert(job.Validate().empty());
    job.Run();
}

void ParticleSystem::Serialize(Fields& f) {
    f.Field("main", main);
    f.Field("emission", emission);
    f.Field("shape", shape);
    f.Field("colorOverLifetime", colorOverLifetime);
    f.Field("sizeOverLifetime", sizeOverLifetime);
    f.Field("rendererEnabled", rendererEnabled);
}

}  // namespace engine
