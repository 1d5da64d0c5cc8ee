// NavMeshAgent: moves its object over the navigation mesh as an agent of the mesh's crowd,
// either along a path to a destination or by a velocity written every step. Agents move in
// the navigation phase of the frame, on scaled time (a time scale of 0 freezes them), and
// write their object's position (and, with updateRotation, turn it towards their velocity).
//
// - Enabling an agent snaps its object to the nearest mesh point; an agent far from any mesh
//   waits off the mesh (IsOnNavMesh false) and tries again every frame.
// - The destination is kept while the agent is disabled or off the mesh and asked for again
//   when it is placed. A velocity write keeps the destination.
// - A written velocity holds for the next update; without a further write the agent slows to
//   a stop at its acceleration. Moving by velocity, the mesh edge stops the agent.
// - Along a path the agent slows and stops once the remaining distance is within the stopping
//   distance; its velocity then becomes exactly zero. hasPath stays true until the
//   destination changes or ResetPath.
// - Moving the object by other means (a tween) moves the agent there at the next update.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavMesh;

class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;

    float speed = 3.5f;             // metres per second along a path
    float angularSpeed = 120.0f;    // degrees per second of turning towards the velocity
    float acceleration = 8.0f;      // metres per second squared
    float stoppingDistance = 0.0f;  // metres short of the destination where it stops
    float radius = 0.5f;            // metres
    float height = 2.0f;            // metres
    bool updateRotation = true;

    // Keeps the destination and asks for a path to it. False when the agent is not on the
    // mesh now (the destination is asked for once it is) or no mesh point lies near it.
    bool SetDestination(const glm::vec3& target);
    const glm::vec3& Destination() const { return destination; }
    void ResetPath();

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& value);

    // Metres along the path to its end; 0 without a path.
    float RemainingDistance() const;
    bool HasPath() const;
    bool PathPending() const;
    bool IsOnNavMesh() const;
    bool IsStopped() const { return stopped; }
    void SetStopped(bool value) { stopped = value; }

    // Moves the agent to the mesh point nearest to position, keeping its destination. False
    // (and nothing moved) when the agent is disabled or no mesh point lies near.
    bool Warp(const glm::vec3& position);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& fields) override;

private:
    friend class NavigationSystem;

    bool Place(NavMesh& mesh, const glm::vec3& position);
    void Detach();
    void RequestDestination();
    bool FollowsPath() const;
    void PreUpdate();
    void PostUpdate(float deltaTime);
    void StopAtEnd();
    void TurnTowardsVelocity(float deltaTime);

    glm::vec3 destination{0.0f};
    bool hasDestination = false;
    bool stopped = false;
    bool arrived = false;          // within the stopping distance: the crowd speed is held at 0
    glm::vec3 writtenVelocity{0.0f};
    bool velocityWritten = false;  // since the last update
    bool warnedOffMesh = false;

    NavMesh* mesh = nullptr;       // owned by the navigation system, which detaches us first
    int crowdIndex = -1;
    glm::vec3 lastWritten{0.0f};   // where the agent last put its object
    mutable int64_t remainingStamp = -1;
    mutable float remainingCache = 0.0f;
};

}  // namespace engine
