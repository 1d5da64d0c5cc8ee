// ParticleSystem: emits, moves and draws camera-facing particles. Simulated once per frame on
// scaled time in the animation phase (a time scale of 0 freezes it), drawn as the renderer's
// round billboards. Play / Stop / Pause / Clear act on this system alone; IsAlive can also
// look at the systems below it.
//
// States: stopped (emits nothing; live particles still run out their lives), playing
// (emits while the cycle runs; a system that does not loop stops by itself once its cycle is
// over and its last particle is gone), paused (everything frozen until Play).
// Deactivating the object stops the system and clears its particles. Play-on-awake starts
// the system at its first simulation step after the object becomes active, so a component
// awoken beside it may still turn it off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/particles/Particle.h"
#include "engine/render/particles/ParticleModules.h"
#include "engine/render/particles/ParticleRandom.h"

namespace engine {

class ParticleSystem : public Component {
public:
    ParticleMain main;
    ParticleEmission emission;
    ParticleShape shape;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleSizeOverLifetime sizeOverLifetime;
    bool rendererEnabled = true;  // false: simulated but not drawn

    ~ParticleSystem() override;

    // Stopped, or past the end of a cycle that does not loop: starts a new cycle (live
    // particles stay). Paused: goes on where it was. Emitting: nothing.
    void Play();
    // Ends emission; live particles run out their lives.
    void Stop();
    void Pause();
    // Removes every live particle; emission goes on if playing.
    void Clear();

    bool IsPlaying() const { return state == State::Playing; }
    bool IsPaused() const { return state == State::Paused; }
    bool IsStopped() const { return state == State::Stopped; }
    // Playing and still inside its cycle (always, when looping).
    bool IsEmitting() const;
    // Has live particles or will make more; withChildren also asks the systems below.
    bool IsAlive(bool withChildren = true) const;

    std::size_t ParticleCount() const { return count; }
    std::span<const Particle> Particles() const { return {store.data(), count}; }
    double CycleTime() const { return cycleTime; }  // seconds into the current cycle

    // One step of deltaTime seconds (the simulation phase calls this).
    void Simulate(float deltaTime);
    // Adds one billboard per live particle to out.
    void AppendDraws(std::vector<ParticleDraw>& out) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& fields) override;

private:
    friend class ParticleSimulation;
    enum class State { Stopped, Playing, Paused };

    void Emit(int wanted);
    void EmitBetween(double from, double to);
    void AdvanceCycle(float deltaTime);
    float EffectiveDuration() const;
    bool AliveBelow(const GameObject& object) const;

    State state = State::Stopped;
    bool autoPlayPending = false;
    double cycleTime = 0.0;
    int64_t emittedByRate = 0;  // this cycle
    ParticleRandom random;
    std::vector<Particle> store;  // grows up to maxParticles while warming up, then stays
    std::size_t count = 0;        // live particles: store[0 .. count)
};

}  // namespace engine
