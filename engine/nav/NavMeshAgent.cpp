// A crowd agent behind a component: placement, destination, velocity, and the per-step work
// around the crowd update.
#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

namespace {

// These are half extents: the search box is 4 m wide and deep and 6 m high, centred on the point.
const glm::vec3 PLACE_EXTENTS{2.0f, 3.0f, 2.0f};        // how far an agent or a destination snaps
constexpr float ARRIVE_DISTANCE = 0.05f;                // metres from the end where the agent is put on it
constexpr float MOVED_ELSEWHERE = 1e-4f;                // metres: the object was moved by someone else
constexpr int MAX_CORNERS = 32;

glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

// True while a target has been requested but its path is not ready; HasPath is false during that
// time and PathPending is true.
bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() { NavigationSystem::Unregister(*this); }

// The world's navigation is made here, so it takes its place in the frame when first needed.
void NavMeshAgent::Awake() {
    if (World* world = GetWorld()) NavigationSystem::Of(*world);
}

void NavMeshAgent::OnEnable() {
    warnedOffMesh = false;
    NavigationSystem::Register(*this);
}

void NavMeshAgent::OnDisable() { NavigationSystem::Unregister(*this); }

void NavMeshAgent::Serialize(Fields& fields) {
    fields.Field("speed", speed);
    fields.Field("angularSpeed", angularSpeed);
    fields.Field("acceleration", acceleration);
    fields.Field("stoppingDistance", stoppingDistance);
    fields.Field("radius", radius);
    fields.Field("height", height);
    fields.Field("updateRotation", updateRotation);
}

// --- placement ------------------------------------------------------------------------------

bool NavMeshAgent::Place(NavMesh& onMesh, const glm::vec3& position) {
    glm::vec3 nearest;
    // Nothing has changed yet at this point, so a failed placement leaves the agent as it was.
    // Callers detach first, since success overwrites the crowd index and the old crowd slot would
    // otherwise stay occupied.
    if (!onMesh.FindNearest(position, PLACE_EXTENTS, nearest)) return false;
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    params.maxSpeed = speed;
    // Both ranges grow with the agent: a radius of 0.5 gives 6 m for noticing neighbours and 15 m
    // for shortening the path.
    params.collisionQueryRange = radius * 12.0f;
    params.pathOptimizationRange = radius * 30.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    const int index = onMesh.Crowd().addAgent(&nearest.x, &params);
    if (index < 0) {
        Log::Error("NavMeshAgent on '{0}': the crowd is full ({1} agents)", GetGameObject().name, NavMesh::MAX_AGENTS);
        return false;
    }
    mesh = &onMesh;
    crowdIndex = index;
    arrived = false;
    remainingStamp = -1;
    GetTransform().SetPosition(nearest);
    // Records the snapped position as the agent's own write, so PreUpdate does not take it for a
    // move made by someone else.
    lastWritten = nearest;
    // A destination set while off the mesh, or kept through Detach, is requested anew, because a
    // new crowd agent starts without a target.
    if (hasDestination) RequestDestination();
    return true;
}

// Leaves the crowd but keeps the destination, so a later Place can resume the walk.
void NavMeshAgent::Detach() {
    if (mesh && crowdIndex >= 0) mesh->Crowd().removeAgent(crowdIndex);
    mesh = nullptr;
    crowdIndex = -1;
    remainingStamp = -1;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!IsActiveAndEnabled()) return false;
    World* world = GetWorld();
    if (world) NavigationSystem::EnsureReady(*world);
    // Read after EnsureReady, so that a mesh changed by that call is not missed. An agent already
    // on a mesh stays with it; other meshes are tried only when it has none.
    NavMesh* onMesh = mesh;
    if (!onMesh) {
        for (NavMesh* candidate : world ? NavigationSystem::Meshes(*world) : std::vector<NavMesh*>{}) {
            glm::vec3 nearest;
            // The first mesh with a point in range is taken, even if a later one has a nearer
            // point.
            if (candidate->FindNearest(position, PLACE_EXTENTS, nearest)) {
                onMesh = candidate;
                break;
            }
        }
        if (!onMesh) return false;
    }
    glm::vec3 nearest;
    // Checked before Detach, so a warp to a place off the mesh fails with the agent still in the
    // crowd where it was.
    if (!onMesh->FindNearest(position, PLACE_EXTENTS, nearest)) return false;
    Detach();
    return Place(*onMesh, nearest);
}

// --- destination ----------------------------------------------------------------------------

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    // Stored even when the agent is on no mesh. The call then returns false, but Place requests
    // the destination once the agent is placed.
    destination = target;
    hasDestination = true;
    arrived = false;
    remainingStamp = -1;
    if (!mesh) return false;
    RequestDestination();
    // True means the request was accepted, not that the target can be reached; the path may still
    // be pending.
    return FollowsPath();
}

void NavMeshAgent::RequestDestination() {
    // Needs a mesh; the callers see to that. The destination snaps to the nearest mesh point
    // within PLACE_EXTENTS, and the crowd needs that point's polygon too.
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    dtCrowd& crowd = mesh->Crowd();
    if (!mesh->FindNearest(destination, PLACE_EXTENTS, nearest, &ref)) {
        crowd.resetMoveTarget(crowdIndex);  // no path: the agent holds still
        return;
    }
    crowd.requestMoveTarget(crowdIndex, ref, &nearest.x);
}

void NavMeshAgent::ResetPath() {
    hasDestination = false;
    // Without this, PreUpdate would keep the maximum speed at 0 after an arrival, and a written
    // velocity could not move the agent.
    arrived = false;
    remainingStamp = -1;
    if (mesh) mesh->Crowd().resetMoveTarget(crowdIndex);
}

bool NavMeshAgent::FollowsPath() const {
    if (!mesh || !hasDestination) return false;
    // With no target, a failed request or a plain velocity request the state is none of these, so
    // PreUpdate steers by velocity instead.
    const unsigned char state = mesh->Crowd().getAgent(crowdIndex)->targetState;
    return state == DT_CROWDAGENT_TARGET_VALID || Pending(state);
}

bool NavMeshAgent::HasPath() const {
    return mesh && hasDestination && mesh->Crowd().getAgent(crowdIndex)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::PathPending() const {
    return mesh && hasDestination && Pending(mesh->Crowd().getAgent(crowdIndex)->targetState);
}

bool NavMeshAgent::IsOnNavMesh() const {
    return mesh && mesh->Crowd().getAgent(crowdIndex)->state == DT_CROWDAGENT_STATE_WALKING;
}

float NavMeshAgent::RemainingDistance() const {
    if (!HasPath()) return 0.0f;
    World* world = GetWorld();
    const int64_t stamp = world ? NavigationSystem::StepCount(*world) : 0;
    // The path is measured at most once per step count. Code that moves the agent or changes its
    // target within a step sets the stamp to -1 to force a new measurement.
    if (remainingStamp == stamp) return remainingCache;
    dtCrowdAgent* ag = mesh->Crowd().getEditableAgent(crowdIndex);
    float verts[MAX_CORNERS * 3];
    unsigned char flags[MAX_CORNERS];
    dtPolyRef polys[MAX_CORNERS];
    const int n = ag->corridor.findCorners(verts, flags, polys, MAX_CORNERS, &mesh->Query(), &mesh->Filter());
    glm::vec3 previous = ToVec(ag->npos);
    float sum = 0.0f;
    // Adds up the legs from the agent through the corners: from (0, 0, 0) by (3, 0, 0) to (3, 0,
    // 4) it is 3 + 4 = 7 m, not the 5 m of the straight line.
    for (int i = 0; i < n; ++i) {
        const glm::vec3 corner = ToVec(verts + 3 * i);
        sum += glm::distance(previous, corner);
        previous = corner;
    }
    // Past the corners found (or with none left), the rest is at least the straight line.
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) sum += glm::distance(previous, ToVec(ag->corridor.getTarget()));
    remainingStamp = stamp;
    remainingCache = sum;
    return sum;
}

// --- velocity -------------------------------------------------------------------------------

glm::vec3 NavMeshAgent::Velocity() const {
    if (!mesh) return glm::vec3(0.0f);
    return ToVec(mesh->Crowd().getAgent(crowdIndex)->vel);
}

void NavMeshAgent::SetVelocity(const glm::vec3& value) {
    writtenVelocity = value;
    velocityWritten = true;
    if (!mesh) return;
    dtCrowdAgent* ag = mesh->Crowd().getEditableAgent(crowdIndex);
    // All three are set so that the crowd neither speeds up gradually from the old velocity nor
    // steers back to an earlier wish; the agent has the new velocity at once.
    for (int i = 0; i < 3; ++i) ag->vel[i] = ag->nvel[i] = ag->dvel[i] = value[i];
}

// --- the step -------------------------------------------------------------------------------

void NavMeshAgent::PreUpdate() {
    const glm::vec3 position = GetTransform().Position();
    // Compares with the position this agent last wrote. The small tolerance keeps rounding in the
    // transform from counting as a move.
    if (glm::distance(position, lastWritten) > MOVED_ELSEWHERE) {
        // Detach clears `mesh`, so it is saved first for placing the agent again on the same one.
        NavMesh* onMesh = mesh;
        Detach();
        if (!Place(*onMesh, position)) return;  // moved off the mesh: placed again when back near it
    }
    dtCrowd& crowd = mesh->Crowd();
    // Starts from the agent's current parameters, so the ranges and update flags set in Place
    // carry over; the fields assigned below follow changes made to the component at run time.
    dtCrowdAgentParams params = crowd.getAgent(crowdIndex)->params;
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    // Standing still is done through a speed limit of 0 and not by dropping the target, so the
    // path survives and walking can go on when the limit is lifted.
    params.maxSpeed = stopped || arrived ? 0.0f : speed;
    crowd.updateAgentParameters(crowdIndex, &params);
    if (!FollowsPath()) {
        // A written velocity lasts for one step, since PostUpdate clears the flag. Without a new
        // one the request is zero and the agent brakes.
        const glm::vec3 wanted = velocityWritten ? writtenVelocity : glm::vec3(0.0f);
        crowd.requestMoveVelocity(crowdIndex, &wanted.x);
    }
}

void NavMeshAgent::PostUpdate(float deltaTime) {
    velocityWritten = false;
    dtCrowdAgent* ag = mesh->Crowd().getEditableAgent(crowdIndex);
    if (HasPath()) {
        const float remaining = RemainingDistance();
        // The crowd looks only a few corners ahead. Unless the last of them is the path's end, or
        // none are left, the agent is not yet on its final stretch and must not be treated as
        // arriving.
        const bool endKnown = ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
        // The tighter test comes first. With a stoppingDistance of 0.5, 0.3 m remaining only marks
        // the agent as arrived, so it brakes from the next PreUpdate; 0.03 m puts it on the end
        // point.
        if (endKnown && remaining <= ARRIVE_DISTANCE) StopAtEnd();
        else if (endKnown && remaining <= stoppingDistance) arrived = true;
    }
    const glm::vec3 position = ToVec(ag->npos);
    if (position != lastWritten) {
        GetTransform().SetPosition(position);
        // Kept equal to what was written, or the next PreUpdate would detach and place the agent
        // again, losing its velocity.
        lastWritten = position;
    }
    if (updateRotation) TurnTowardsVelocity(deltaTime);
}

// The crowd slows agents towards the end without quite reaching it: the last few centimetres
// are closed at once, and the agent stands still there.
void NavMeshAgent::StopAtEnd() {
    dtCrowdAgent* ag = mesh->Crowd().getEditableAgent(crowdIndex);
    // The corridor is moved first and its resulting position copied to the agent, so the two agree
    // and the point stays on the mesh. Writing npos alone would leave the corridor behind.
    ag->corridor.movePosition(ag->corridor.getTarget(), &mesh->Query(), &mesh->Filter());
    for (int i = 0; i < 3; ++i) {
        ag->npos[i] = ag->corridor.getPos()[i];
        ag->vel[i] = ag->nvel[i] = ag->dvel[i] = 0.0f;
    }
    arrived = true;
    // The agent moved within the step, so a distance cached earlier in it no longer holds.
    remainingStamp = -1;
}

void NavMeshAgent::TurnTowardsVelocity(float deltaTime) {
    const glm::vec3 v = Velocity();
    // Compares squared speeds: below 0.01 m/s on the ground plane the direction is mostly noise,
    // so the heading is kept. Vertical movement does not count.
    if (v.x * v.x + v.z * v.z <= 1e-4f) return;
    Transform& t = GetTransform();
    const glm::vec3 forward = t.Forward();
    // With x before z, +z is 0 degrees and +x is 90, which matches the direction of a positive
    // turn about the y axis.
    const float current = glm::degrees(std::atan2(forward.x, forward.z));
    const float target = glm::degrees(std::atan2(v.x, v.z));
    const float step = angularSpeed * deltaTime;
    // Limits the turn to this step's share: at 120 degrees per second and 0.05 s the step is 6, so
    // an agent facing 0 with a target of 90 turns by 6 degrees.
    const float turn = std::clamp(Math::DeltaAngle(current, target), -step, step);
    if (turn == 0.0f) return;
    // Multiplied from the left, the turn is about the world's vertical axis, so any tilt the
    // object has is carried round with it.
    t.SetRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * t.Rotation());
}

}  // namespace engine
