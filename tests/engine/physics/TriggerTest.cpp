// Trigger contacts over fixed steps: enter, stay and exit on both objects, bodies moved by
// their velocity, disabling, deactivating and destroying during contacts, delivery order, and
// one collider's contacts ending while the others stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Records the calls its object receives as "Enter B", "Stay B", "Exit B".
struct Recorder : Component {
    std::vector<std::string> calls;
    // Optional; it lets a test act in the middle of the delivery of contacts.
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        // The call is noted before the callback runs, so it is on record even if the callback
        // destroys an object.
        calls.push_back("Enter " + other.GetGameObject().name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { calls.push_back("Stay " + other.GetGameObject().name); }
    void OnTriggerExit(Collider& other) override { calls.push_back("Exit " + other.GetGameObject().name); }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

class Triggers : public ::testing::Test {
protected:
    // Balls have a radius of 0.5, so two of them touch when their centres are 1 m apart or less.
    // They get no Rigidbody; a test that wants one adds it.
    GameObject* Ball(const std::string& name, glm::vec3 at, bool trigger) {
        GameObject* o = t.Create(name);
        o->GetTransform().SetPosition(at);
        auto* c = o->AddComponent<SphereCollider>();
        c->radius = 0.5f;
        c->isTrigger = trigger;
        o->AddComponent<Recorder>();
        return o;
    }
    static Recorder& Calls(GameObject* o) { return *o->GetComponent<Recorder>(); }
    // At a time scale of 0.6 a frame of 1/30 s is exactly one fixed step of 0.02 s.
    void Steps(int fixedSteps) {
        // The scale goes back to 1 afterwards whatever it was before, so a call to Steps also ends
        // a freeze set by the test.
        Time::SetTimeScale(0.6f);
        t.Step(fixedSteps);
        Time::SetTimeScale(1.0f);
    }

    TestWorld t;
};

}  // namespace

TEST_F(Triggers, BodyCrossingATriggerEntersStaysAndExitsOnBothObjects) {
    GameObject* area = Ball("Area", {0, 0, 0}, true);
    GameObject* mover = Ball("Mover", {-1.45f, 0, 0}, false);
    auto* body = mover->AddComponent<Rigidbody>();
    // After step 4 the mover is at -1.05 and after step 5 at -0.95, inside the touching distance
    // of 1. It is at 0.95 after step 24 and at 1.05 after step 25. The margin of 0.05 keeps
    // rounding from shifting a contact by a step.
    body->velocity = {5, 0, 0};  // 0.1 m per step: in touch from step 5 to step 24
    Steps(5);
    // The step in which a contact begins sends Enter without a Stay.
    EXPECT_EQ(Calls(area).calls, (std::vector<std::string>{"Enter Mover"}));
    EXPECT_EQ(Calls(mover).calls, (std::vector<std::string>{"Enter Area"}));
    Steps(19);
    // Steps 6 to 24 send one Stay each, which makes 19.
    EXPECT_EQ(Calls(area).Count("Stay Mover"), 19);
    EXPECT_EQ(Calls(area).Count("Exit Mover"), 0);
    Steps(1);
    EXPECT_EQ(Calls(area).calls.back(), "Exit Mover");
    EXPECT_EQ(Calls(mover).calls.back(), "Exit Area");
    EXPECT_EQ(Calls(mover).Count("Enter Area"), 1);
    EXPECT_EQ(PhysicsSystem::ContactCount(t.world), 0u);
}

// The balls overlap, being 0.5 m apart, but neither is a trigger, so nothing is reported. The
// body's velocity is set and must have no effect while it is kinematic.
TEST_F(Triggers, TwoSolidCollidersNeverMeetAndAKinematicBodyKeepsStill) {
    GameObject* a = Ball("A", {0, 0, 0}, false);
    GameObject* b = Ball("B", {0.5f, 0, 0}, false);
    auto* body = b->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->velocity = {1, 0, 0};
    Steps(5);
    EXPECT_TRUE(Calls(a).calls.empty());
    EXPECT_FLOAT_EQ(b->GetTransform().Position().x, 0.5f);
}

TEST_F(Triggers, DisablingSendsNoExitAndEnablingInsideEntersAgain) {
    GameObject* area = Ball("Area", {0, 0, 0}, true);
    GameObject* inside = Ball("Inside", {0.2f, 0, 0}, false);
    Steps(2);
    // Asking for the base type finds the sphere collider, so the test does not depend on the kind
    // of shape.
    auto* collider = inside->GetComponent<Collider>();
    collider->SetEnabled(false);
    Steps(3);
    // Two steps inside gave one Enter and one Stay. The three steps while disabled added nothing,
    // not even an Exit.
    EXPECT_EQ(Calls(area).calls, (std::vector<std::string>{"Enter Inside", "Stay Inside"}));
    collider->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Calls(area).calls.back(), "Enter Inside");
    // Disabling forgot the contact, so the ball enters again although it has not moved. Code that
    // pairs Enter with Exit cannot count on the two being balanced.
    EXPECT_EQ(Calls(inside).Count("Enter Area"), 2);
    EXPECT_EQ(Calls(inside).Count("Exit Area"), 0);

    // The same through the object's activity.
    inside->SetActive(false);
    Steps(2);
    inside->SetActive(true);
    Steps(1);
    // The first contact, the enabled collider and the activated object make three.
    EXPECT_EQ(Calls(area).Count("Enter Inside"), 3);
    EXPECT_EQ(Calls(area).Count("Exit Inside"), 0);
}

TEST_F(Triggers, DestroyedObjectEndsItsContactsWithoutCallsToEitherSide) {
    GameObject* area = Ball("Area", {0, 0, 0}, true);
    GameObject* doomed = Ball("Doomed", {0.2f, 0, 0}, false);
    Steps(1);
    t.world.Destroy(doomed);
    Steps(3);
    // The area's list ends with the Enter from before the destruction, so it hears neither Stay
    // nor Exit.
    EXPECT_EQ(Calls(area).calls, (std::vector<std::string>{"Enter Doomed"}));
    EXPECT_EQ(PhysicsSystem::ContactCount(t.world), 0u);
}

TEST_F(Triggers, CallbackDestroyingTheOtherSideSkipsItsCalls) {
    GameObject* area = Ball("Area", {0, 0, 0}, true);
    GameObject* item = Ball("Item", {0.2f, 0, 0}, false);
    // Whichever side hears the contact first destroys the other, which then hears nothing.
    int enters = 0;
    auto destroyOther = [&](Collider& other) {
        ++enters;
        t.world.Destroy(&other.GetGameObject());
    };
    // Both sides get the callback, so the test does not depend on which of them is told first.
    Calls(area).onEnter = destroyOther;
    Calls(item).onEnter = destroyOther;
    Steps(1);
    // A count of 2 would mean that an object already destroyed had still been called, or had been
    // passed to the other side.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(PhysicsSystem::ContactCount(t.world), 0u);
}

TEST_F(Triggers, LeavingOneAreaForTheNextInOneStepEndsInTheNext) {
    GameObject* first = t.Create("First");
    auto* firstBox = first->AddComponent<BoxCollider>();
    firstBox->isTrigger = true;
    GameObject* second = t.Create("Second");
    second->GetTransform().SetPosition({1, 0, 0});
    auto* secondBox = second->AddComponent<BoxCollider>();
    secondBox->isTrigger = true;
    GameObject* walker = Ball("Walker", {0, 0, 0}, false);
    // The small radius keeps the ball clear of the neighbouring box, so it is in one area at a
    // time.
    walker->GetComponent<SphereCollider>()->radius = 0.05f;
    Steps(1);
    // The ball is put straight into the second area, so the old contact ends and the new one
    // begins within the same step.
    walker->GetTransform().SetPosition({1, 0, 0});
    Recorder& calls = Calls(walker);
    // The Enter from the first step is dropped; the comparison below is about the second step
    // alone.
    calls.calls.clear();
    Steps(1);
    // The order matters: the old area is left before the next is entered, so a listener that
    // remembers its current area ends up with the right one.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Exit First", "Enter Second"}));
}

TEST_F(Triggers, ComponentsOfEveryKindOnTheObjectHearTheContact) {
    GameObject* area = Ball("Area", {0, 0, 0}, true);
    // With the one from Ball, the area now carries three recorders. Each enabled one must be told
    // once, and a disabled one not at all.
    auto* second = area->AddComponent<Recorder>();
    auto* disabled = area->AddComponent<Recorder>();
    disabled->SetEnabled(false);
    Ball("Visitor", {0.3f, 0, 0}, false);
    Steps(1);
    EXPECT_EQ(Calls(area).calls, (std::vector<std::string>{"Enter Visitor"}));
    EXPECT_EQ(second->calls, (std::vector<std::string>{"Enter Visitor"}));
    EXPECT_TRUE(disabled->calls.empty());
}

TEST_F(Triggers, NoStepsWhileTimeStands) {
    GameObject* area = Ball("Area", {0, 0, 0}, true);
    Ball("Visitor", {0.3f, 0, 0}, false);
    Time::SetTimeScale(0.0f);
    t.Step(10);
    EXPECT_TRUE(Calls(area).calls.empty());
    // Steps sets its own time scale, which ends the freeze. The single call is the Enter that the
    // ten frozen frames held back.
    Steps(1);
    EXPECT_EQ(Calls(area).calls.size(), 1u);
}

TEST_F(Triggers, EndingOneCollidersContactsLeavesEveryOtherContactAsItWas) {
    // Four solid visitors inside one large area, apart from each other. Disabling a collider
    // moves the last one registered into its place; the contacts of each must stay its own.
    GameObject* area = Ball("Area", {0, 0, 0}, true);
    // The visitors stand at x = -1.5, -0.5, 0.5 and 1.5, all well within a radius of 3.
    area->GetComponent<SphereCollider>()->radius = 3.0f;
    std::vector<Collider*> visitors;
    for (int i = 0; i < 4; ++i)
        visitors.push_back(Ball("V" + std::to_string(i), {-1.5f + static_cast<float>(i), 0, 0}, false)->GetComponent<Collider>());
    Steps(1);
    // Four contacts, one per visitor with the area; the solid visitors form none among themselves.
    ASSERT_EQ(PhysicsSystem::ContactCount(t.world), 4u);
    // Returns what the area heard since the last call and empties its list. The calls are sorted
    // because the order between visitors is not what this test is about.
    auto heard = [&] {
        std::vector<std::string> calls = Calls(area).calls;
        Calls(area).calls.clear();
        std::sort(calls.begin(), calls.end());
        return calls;
    };
    // Throws away the four Enter calls of the first step.
    heard();

    visitors[0]->SetEnabled(false);
    // The contact ends inside SetEnabled, without waiting for a step.
    EXPECT_EQ(PhysicsSystem::ContactCount(t.world), 3u);
    visitors[3]->SetEnabled(false);  // the one that took V0's place
    EXPECT_EQ(PhysicsSystem::ContactCount(t.world), 2u);
    visitors[3]->SetEnabled(false);  // again: nothing more ends
    EXPECT_EQ(PhysicsSystem::ContactCount(t.world), 2u);
    Steps(1);
    // V1 and V2 keep their own contacts. Had one been mixed up in the move, an Enter, an Exit or
    // another name would appear here.
    EXPECT_EQ(heard(), (std::vector<std::string>{"Stay V1", "Stay V2"}));

    visitors[0]->SetEnabled(true);
    visitors[3]->SetEnabled(true);
    Steps(1);
    // The two that came back enter anew, while V1 and V2 go on staying without a break.
    EXPECT_EQ(heard(), (std::vector<std::string>{"Enter V0", "Enter V3", "Stay V1", "Stay V2"}));
    // The four visitors and the area: switching off, even twice, and on again has neither lost a
    // collider nor registered one twice.
    EXPECT_EQ(PhysicsSystem::ColliderCount(t.world), 5u);

    // The side that is in every contact: all of them end, with no exit anywhere.
    area->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(PhysicsSystem::ContactCount(t.world), 0u);
    Steps(1);
    // The area's collider is off, but its recorder is still enabled and could have heard an Exit.
    EXPECT_TRUE(heard().empty());
    // The visitors keep their whole record, so this also covers the times when V0 and V3 were
    // switched off.
    for (Collider* v : visitors) EXPECT_EQ(Calls(&v->GetGameObject()).Count("Exit Area"), 0);
}
