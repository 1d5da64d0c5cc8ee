// The character state machine: changes, refusals, the log, the Wander state's exit, and the
// turn callback of a character that is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "game/characters/AnimationCharacter.h"
#include "game/characters/CharacterStateMachine.h"
#include "game/characters/CharacterStateMove.h"
#include "game/characters/CharacterStateWander.h"
#include "game/input/InputManager.h"

using namespace engine;
using engine::testing::TestWorld;
using game::AbstractCharacterState;
using game::CharacterStateMachine;
using game::EnumCharacterState;

namespace {

// The state keeps only a reference to the caller's vector, so several Recording states can write
// into one list and their order across states shows.
struct Recording : AbstractCharacterState {
    Recording(CharacterStateMachine& m, EnumCharacterState key, std::vector<std::string>& log, bool refuse = false)
        : AbstractCharacterState(m), calls(log), refuses(refuse) {
        SetState(key);
    }
    void OnEnter() override {
        // The machine still holds the previous state while OnEnter runs, so the text after "while"
        // names where the change came from. On the first change there is no previous state, the
        // pointer is null and "none" is written.
        calls.push_back(std::string("enter ") + game::ToString(State()) + " while " +
                        (parent->CurrentState() ? game::ToString(parent->CurrentState()->State()) : "none"));
    }
    void OnExit() override { calls.push_back(std::string("exit ") + game::ToString(State())); }
    // The machine puts this question to the state being left, not to the one being entered, so a
    // refusing state can be entered but not left.
    bool CanChange(EnumCharacterState) override { return !refuses; }
    std::vector<std::string>& calls;
    bool refuses;
};

// A character whose Idle changes its own machine to Idle, as a navigation character's does.
struct SelfIdling : game::AnimationCharacter {
    int idles = 0;
    void Idle() override {
        ++idles;
        // This runs inside a Change that is already under way when leaving Wander calls Idle().
        // The machine has to cope with the nested call, or each Idle() would lead to another exit
        // and another Idle().
        stateMachine->Change(EnumCharacterState::Idle);
    }
    void SetVelocity(const glm::vec3&) override {}
    void Build(std::vector<std::string>& log) {
        // The machine comes first because each state takes a reference to it in its constructor,
        // and Init ties it to this character before any state is added.
        stateMachine = std::make_unique<CharacterStateMachine>();
        stateMachine->Init(*this);
        stateMachine->AddState(EnumCharacterState::Idle, std::make_unique<Recording>(*stateMachine, EnumCharacterState::Idle, log));
        stateMachine->AddState(EnumCharacterState::Wander, std::make_unique<game::CharacterStateWander>(*stateMachine));
        stateMachine->AddState(EnumCharacterState::Move, std::make_unique<game::CharacterStateMove>(*stateMachine));
    }
};

}  // namespace

TEST(CharacterStateMachine, ChangesEnterBeforeBecomingCurrentAndLogTheirNames) {
    TestWorld t;
    auto* owner = t.Create("C")->AddComponent<SelfIdling>();
    std::vector<std::string> calls;
    CharacterStateMachine machine;
    machine.Init(*owner);
    machine.AddState(EnumCharacterState::Idle, std::make_unique<Recording>(machine, EnumCharacterState::Idle, calls));
    machine.AddState(EnumCharacterState::Move, std::make_unique<Recording>(machine, EnumCharacterState::Move, calls, true));
    // A second state under the same key is refused with an exception instead of replacing the
    // first.
    EXPECT_THROW(machine.AddState(EnumCharacterState::Idle, std::make_unique<Recording>(machine, EnumCharacterState::Idle, calls)),
                 std::invalid_argument);
    machine.Change(EnumCharacterState::Wander);  // not registered: nothing, silently
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_EQ(t.log.Entries().size(), 0u);
    machine.Change(EnumCharacterState::Move);
    // There is no previous state, so nothing stands between "Change" and the arrow, which leaves
    // two spaces.
    EXPECT_TRUE(t.log.Contains(LogLevel::Info, "<color=cyan> Change  -> Move</color>"));
    machine.Change(EnumCharacterState::Move);  // the current one: no exit, no entry, no log
    machine.Change(EnumCharacterState::Idle);  // Move refuses
    EXPECT_TRUE(t.log.Contains(LogLevel::Warning, "Cant change Idle"));
    // One entry after three calls: the repeated Move and the refused Idle called neither OnExit
    // nor OnEnter.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter Move while none"}));
    EXPECT_EQ(machine.CurrentState()->State(), EnumCharacterState::Move);
}

TEST(CharacterStateMachine, LeavingWanderSendsTheCharacterIdleOnceWithoutLooping) {
    TestWorld t;
    auto* character = t.Create("C")->AddComponent<SelfIdling>();
    std::vector<std::string> calls;
    character->Build(calls);
    CharacterStateMachine& machine = *character->StateMachine();
    // Wander is a real game state and not a Recording, so entering it adds nothing to calls.
    machine.Change(EnumCharacterState::Wander);
    machine.Change(EnumCharacterState::Idle);
    EXPECT_EQ(character->idles, 1);
    // Idle is requested twice, by the test and by the character's own Idle(), yet it is entered
    // once, while Wander is still current.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter Idle while Wander"}));
    EXPECT_EQ(machine.CurrentState()->State(), EnumCharacterState::Idle);
}

TEST(CharacterStateMachine, StopMoveWithoutAMachineOnlyKeepsTheFlag) {
    TestWorld t;
    auto* character = t.Create("C")->AddComponent<SelfIdling>();
    // Build has not run, so the machine pointer is null here and StopMove must not reach through
    // it.
    character->StopMove(true);
    EXPECT_TRUE(character->IsStopMove());
    EXPECT_EQ(character->StateMachine(), nullptr);
    std::vector<std::string> calls;
    character->Build(calls);
    // With a machine in place the flag also drives the state: false leads to Move, even from no
    // state at all, and true leads back to Idle.
    character->StopMove(false);
    EXPECT_EQ(character->StateMachine()->CurrentState()->State(), EnumCharacterState::Move);
    character->StopMove(true);
    EXPECT_EQ(character->StateMachine()->CurrentState()->State(), EnumCharacterState::Idle);
}

TEST(CharacterStateMachine, ATurnReachingADestroyedCharacterDoesNothing) {
    TestWorld t;
    auto* character = t.Create("C")->AddComponent<SelfIdling>();
    std::vector<std::string> calls;
    character->Build(calls);
    character->StopMove(false);  // Move takes the turn callback
    // The input manager does not belong to the test world, so a callback stored in it can outlive
    // the character it was made for.
    game::InputManager& input = game::InputManager::Instance();
    EXPECT_TRUE(input.onTurn.IsSet());
    t.world.Destroy(&character->GetGameObject());
    // The callback is tried twice, straight after Destroy and again after a step, so it has to
    // notice the lost character in both phases. A false result means that no turn was carried out.
    EXPECT_FALSE(input.onTurn.Invoke());
    t.Step();
    EXPECT_FALSE(input.onTurn.Invoke());
}
