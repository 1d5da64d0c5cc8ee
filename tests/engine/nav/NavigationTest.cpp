// Navigation: meshes baked from floors (and floors refused before the bake), point queries,
// agents walking to destinations with a stopping distance, driven by velocity against the mesh
// edge, frozen time, enabling and disabling.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshFloor.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Writes a velocity every fixed step, as the movement model does.
struct VelocityDriver : Component {
    glm::vec3 velocity{0.0f};
    // The object must carry a NavMeshAgent, since the result is used without a check. Disabling
    // this component stops the writes and leaves the agent to itself.
    void FixedUpdate() override { GetComponent<NavMeshAgent>()->SetVelocity(velocity); }
};

class Navigation : public ::testing::Test {
protected:
    // A 10 x 20 m floor whose top is at y = 0, centred on the origin.
    Navigation() {
        floor = t.Create("Floor");
        // The box is 0.2 m high, so its centre has to lie 0.1 m below the surface that the agents
        // walk on.
        floor->GetTransform().SetPosition({0, -0.1f, 0});
        floor->AddComponent<MeshFilter>()->SetMesh(Primitives::Box({10, 0.2f, 20}));
        floor->AddComponent<NavMeshFloor>();
    }
    // The agent starts with no destination and the component's default stopping distance. Tests
    // that need it on the mesh take a step first.
    NavMeshAgent* Agent(glm::vec3 at, float speed = 2.0f) {
        GameObject* o = t.Create("Agent");
        o->GetTransform().SetPosition(at);
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->radius = 0.35f;
        agent->speed = speed;
        return agent;
    }
    // Steps until the agent passes the arrival test the characters use, or the frames run out.
    int WalkUntilArrived(NavMeshAgent* agent, int maxFrames) {
        // Counting starts at 1 so that the result is the number of frames taken, and callers can
        // tell arrival from failure by testing for more than 0.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            t.Step();
            // The remaining distance is read only once the agent is on the mesh and its path is no
            // longer pending. Being in range is not enough while a path exists: the agent must
            // also have stopped, so one that is still braking has not arrived.
            if (agent->IsOnNavMesh() && !agent->PathPending() && agent->RemainingDistance() <= agent->stoppingDistance &&
                (!agent->HasPath() || agent->Velocity() == glm::vec3(0.0f)))
                return frame;
        }
        // The frames ran out before the agent arrived.
        return -1;
    }

    TestWorld t;
    GameObject* floor = nullptr;
};

}  // namespace

TEST_F(Navigation, SamplePositionFindsTheNearestPointWithinTheDistance) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({1, 0.5f, 2}, hit, 1.0f));
    EXPECT_NEAR(hit.position.x, 1.0f, 0.05f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.06f);
    EXPECT_NEAR(hit.position.z, 2.0f, 0.05f);
    // The distance is measured in three dimensions. The query point floats half a metre above the
    // floor, so the result is about 0.5 even though the point lies straight above the mesh.
    EXPECT_NEAR(hit.distance, glm::distance(hit.position, glm::vec3(1, 0.5f, 2)), 1e-4f);
    // The mesh edge lies about one agent radius inside the floor's edge (x = 5).
    ASSERT_TRUE(NavMesh::SamplePosition({6, 0, 0}, hit, 2.0f));
    // From x = 6 to the mesh edge at 4.6 is 1.4 m, within the 2 m allowed.
    EXPECT_NEAR(hit.position.x, 4.6f, 0.05f);
    // From x = 8 to the mesh edge is 3.4 m, more than the 1 m allowed.
    EXPECT_FALSE(NavMesh::SamplePosition({8, 0, 0}, hit, 1.0f));
    // The same hit was filled by the successful query above, so a failed query has to clear the
    // flag.
    EXPECT_FALSE(hit.hit);
}

TEST_F(Navigation, AgentArrivesShortByItsStoppingDistanceAndStandsStill) {
    NavMeshAgent* agent = Agent({0, 0, -8});
    agent->stoppingDistance = 1.0f;
    t.Step();
    ASSERT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({0, 0, 8}));
    // The destination is accepted at once, but the path is worked out in a later step. This is why
    // WalkUntilArrived checks PathPending.
    EXPECT_TRUE(agent->PathPending());
    // The limit of 400 frames at 1/30 s is about 13.3 s, ample for a walk of at least 7.5 s, or
    // 225 frames.
    const int frames = WalkUntilArrived(agent, 400);
    ASSERT_GT(frames, 0);
    EXPECT_GT(frames, 200);  // 15 m at 2 m/s is at least 7.5 s
    // The agent stopped short of its destination, so the path is kept. Arrival has to be judged by
    // distance and velocity, not by the path being gone.
    EXPECT_TRUE(agent->HasPath());
    EXPECT_LE(agent->RemainingDistance(), 1.0f);
    EXPECT_NEAR(agent->GetTransform().Position().z, 7.2f, 0.3f);  // braking carries it a little into the stopping range
    t.Step(10);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
}

TEST_F(Navigation, AgentWithoutStoppingDistanceEndsOnItsDestination) {
    NavMeshAgent* agent = Agent({2, 0, 0});
    // The destination is set before the first step and must not be lost. The way is 4 m by 3 m, so
    // 5 m long: about 75 frames at 2 m/s, well inside the 200 allowed.
    agent->SetDestination({-2, 0, 3});
    ASSERT_GT(WalkUntilArrived(agent, 200), 0);
    EXPECT_NEAR(glm::distance(agent->GetTransform().Position(), glm::vec3(-2, 0, 3)), 0.0f, 0.06f);
    EXPECT_FLOAT_EQ(agent->RemainingDistance(), 0.0f);
}

TEST_F(Navigation, VelocityDrivenAgentStopsAtTheMeshEdgeAndKeepsPressing) {
    NavMeshAgent* agent = Agent({0, 0, 0});
    auto* driver = agent->GetGameObject().AddComponent<VelocityDriver>();
    // This is faster than the agent's own speed of 2. Covering 3 m in the first second shows that
    // a written velocity is not cut down to that speed.
    driver->velocity = {3, 0, 0};
    t.StepSeconds(1.0f);
    EXPECT_NEAR(agent->GetTransform().Position().x, 3.0f, 0.15f);  // 3 m/s while free
    // Two more seconds would carry the agent to x = 9 if the mesh did not end at about 4.6.
    t.StepSeconds(2.0f);
    EXPECT_NEAR(agent->GetTransform().Position().x, 4.6f, 0.05f);   // held at the edge
    // Velocity reports what was written, not the movement that came of it, so it stays at 3 while
    // the agent stands against the edge.
    EXPECT_NEAR(agent->Velocity().x, 3.0f, 1e-4f);
    // Without further writes the agent slows to a stop at its acceleration.
    driver->SetEnabled(false);
    t.StepSeconds(1.0f);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
}

TEST_F(Navigation, AVelocityWriteKeepsTheDestination) {
    NavMeshAgent* agent = Agent({0, 0, 0});
    agent->SetDestination({0, 0, 6});
    t.Step(3);
    ASSERT_TRUE(agent->HasPath());
    // A single write, sideways to the path. The agent may be pushed off its line for a moment but
    // must keep its goal and find its way back.
    agent->SetVelocity({1, 0, 0});
    t.Step();
    EXPECT_TRUE(agent->HasPath());
    EXPECT_EQ(agent->Destination(), glm::vec3(0, 0, 6));
    ASSERT_GT(WalkUntilArrived(agent, 200), 0);
    EXPECT_NEAR(agent->GetTransform().Position().z, 6.0f, 0.06f);
}

TEST_F(Navigation, TimeScaleZeroFreezesAgents) {
    NavMeshAgent* agent = Agent({0, 0, 0});
    agent->SetDestination({0, 0, 6});
    t.Step(10);
    const glm::vec3 before = agent->GetTransform().Position();
    // The scale is set through a static call rather than on this world, so it is put back below.
    // The check in between is an EXPECT, which lets the test go on to that line even when it
    // fails.
    Time::SetTimeScale(0.0f);
    t.Step(30);
    // Exact equality is meant: a frozen agent must not drift even by a rounding error.
    EXPECT_EQ(agent->GetTransform().Position(), before);
    Time::SetTimeScale(1.0f);
    t.Step();
    // One step is enough to show that the walk goes on without a new destination.
    EXPECT_GT(agent->GetTransform().Position().z, before.z);
}

TEST_F(Navigation, DisabledAgentKeepsItsDestinationAndSnapsToTheMeshWhenEnabled) {
    NavMeshAgent* agent = Agent({0, 0, 0});
    agent->SetDestination({0, 0, 6});
    t.Step(5);
    agent->SetEnabled(false);
    // Disabling takes the agent off the mesh and drops its path at once, before another step. The
    // destination is kept apart from the path and survives, as the end of the test shows.
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->HasPath());
    Transform& body = agent->GetTransform();
    body.SetPosition({5.5f, 0.4f, 1});  // pushed off the platform while disabled
    t.Step(5);
    EXPECT_EQ(body.Position(), glm::vec3(5.5f, 0.4f, 1));  // nobody moves it meanwhile
    agent->SetEnabled(true);
    t.Step();
    // The body was left at x = 5.5, about 0.9 m beyond the mesh edge at 4.6. The limit of 4.7
    // leaves a little room for the edge's tolerance.
    EXPECT_LT(body.Position().x, 4.7f);  // back on the mesh
    EXPECT_NEAR(body.Position().y, 0.0f, 0.06f);
    EXPECT_EQ(agent->Destination(), glm::vec3(0, 0, 6));
    // The agent walks on to the old destination; SetDestination is not called again.
    ASSERT_GT(WalkUntilArrived(agent, 300), 0);
    EXPECT_NEAR(body.Position().z, 6.0f, 0.06f);
}

TEST_F(Navigation, MovingTheObjectMovesTheAgentAndRemovingTheFloorDropsTheMesh) {
    NavMeshAgent* agent = Agent({0, 0, 0});
    t.Step();
    // The transform is written directly, past the agent. The agent has to take over the new place
    // instead of pulling the object back to where it was.
    agent->GetTransform().SetPosition({2, 0, 2});
    t.Step();
    EXPECT_NEAR(agent->GetTransform().Position().x, 2.0f, 0.01f);
    EXPECT_EQ(NavigationSystem::Meshes(t.world).size(), 1u);
    t.world.Destroy(floor);
    // The mesh is looked for after a step, which gives the world time to notice that the floor is
    // gone.
    t.Step();
    EXPECT_TRUE(NavigationSystem::Meshes(t.world).empty());
    EXPECT_FALSE(agent->IsOnNavMesh());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f));
}

TEST(NavMeshBuilder, FloorsTooLargeTooFarOrNotFiniteAreRefusedBeforeTheBuild) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // A row may leave out trailing members, which then keep these defaults: the platform of the
    // fixture, at the origin and unscaled.
    struct Floor {
        glm::vec3 size{10, 0.2f, 20};
        glm::vec3 position{0, 0, 0};
        glm::vec3 scale{1, 1, 1};
    };
    struct Case {
        const char* name;
        std::vector<Floor> floors;
        const char* reason;  // in the error; empty: the mesh builds
    };
    // A cell is 0.125 m, so 10 m by 5000 m makes 80 by 40000 cells. The 300 m platform needs 2400
    // cells and fits under the limit of 4096. Two floors 1 km apart are small in themselves, but
    // the mesh must span both, 1010 m or 8080 cells. A width of 0.05 m is less than one cell; 0.25
    // m is two cells and fails for another reason, that nothing walkable is left.
    const Case cases[] = {
        {"a platform", {Floor{}}, ""},
        {"a long platform", {Floor{{300, 0.2f, 10}}}, ""},
        {"a huge size", {Floor{{1e10f, 0.2f, 1e10f}}}, "lie outside 100000 m of the origin"},
        {"a huge position", {Floor{{10, 0.2f, 20}, {1e10f, 0, 0}}}, "lie outside 100000 m of the origin"},
        {"a huge scale", {Floor{{10, 0.2f, 20}, {0, 0, 0}, {1e10f, 1, 1e10f}}}, "lie outside 100000 m of the origin"},
        {"a platform 5 km long", {Floor{{10, 0.2f, 5000}}}, "80 by 40000 cells; a mesh is at most 4096 by 4096"},
        {"floors 1 km apart", {Floor{}, Floor{{10, 0.2f, 20}, {1000, 0, 0}}}, "cells; a mesh is at most 4096 by 4096"},
        {"a position not finite", {Floor{{10, 0.2f, 20}, {nan, 0, 0}}}, "not finite"},
        {"a scale not finite", {Floor{{10, 0.2f, 20}, {0, 0, 0}, {inf, 1, 1}}}, "not finite"},
        {"a floor of no size", {Floor{{10, 0.2f, 20}, {0, 0, 0}, {0, 1, 0}}}, "less than one cell (0.125 m) one way"},
        {"a floor thinner than a cell", {Floor{{0.05f, 0.2f, 20}}}, "less than one cell (0.125 m) one way"},
        {"a floor two cells wide", {Floor{{0.25f, 0.2f, 20}}}, "leave no walkable area"},
        {"a floor 1 km up", {Floor{}, Floor{{10, 0.2f, 20}, {0, 1000, 0}}}, "high; a mesh holds at most"},
    };
    for (const Case& c : cases) {
        NavMeshGeometry geometry;
        // The translation is the left factor, so a box is scaled about its own origin first and
        // moved afterwards. A huge scale therefore does not enlarge the position.
        for (const Floor& f : c.floors)
            geometry.Add(Primitives::Box(f.size), glm::translate(glm::mat4(1), f.position) * glm::scale(glm::mat4(1), f.scale));
        // The capture begins after the geometry is put together and is new for each case, so an
        // error from an earlier row cannot satisfy this one.
        LogCapture log;
        const std::unique_ptr<NavMesh> mesh = NavMeshBuilder::Build(geometry);
        // An empty reason means that the mesh should build, so a null result is expected exactly
        // when a reason is given.
        EXPECT_EQ(mesh != nullptr, !*c.reason) << c.name;
        if (*c.reason) {
            // Any error entry may carry the reason, so other messages around it do no harm. A
            // warning with the same text would not count.
            bool named = false;
            for (const auto& entry : log.Entries())
                named = named || (entry.level == LogLevel::Error && entry.message.find(c.reason) != std::string::npos);
            // On failure the last message logged is shown, or nothing if the log is empty, as
            // back() needs at least one entry.
            EXPECT_TRUE(named) << c.name << ": " << (log.Entries().empty() ? "" : log.Entries().back().message);
        }
    }
}
