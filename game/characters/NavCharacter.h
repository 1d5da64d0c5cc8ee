// NavCharacter: a character moved by a navigation agent. Adds named animations with an end
// callback, the fall onto the bottom after a collision (shirimochi; one routine that every kind
// falls by), the shake before it in danger areas, and the arrival test its walks wait on. Its
// routines belong to the component: destroying it ends them, nothing else cancels them, and a
// new one does not stop one running.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/routine/Routine.h"
#include "game/characters/AnimationCharacter.h"
#include "game/presentation/effects/EffectFootSmoke.h"

namespace game {

class StageData;

class NavCharacter : public AnimationCharacter {
public:
    static constexpr float FALL_PUSH_TIME = 0.5f;    // seconds of the slide back
    static constexpr float FALL_DOWN_TIME = 1.0f;    // seconds sitting dazed
    static constexpr float SPEED_AFTER_FALL = 0.5f;  // m/s the speed restarts from

    engine::Handle<engine::NavMeshAgent> navAgent;
    engine::Handle<EffectFootSmoke> effSmoke;  // the dust while running fast; may be absent
    std::function<void()> OnDamage;  // raised when a fall lands; one handler

    engine::NavMeshAgent* Agent() const { return navAgent.Get(); }
    // The play whose heart count can keep a fall down.
    void SetStageData(std::shared_ptr<StageData> data) { stageData = std::move(data); }

    // Switches the agent off and, with a state machine, changes to Idle.
    void Idle() override;
    // Plays a named state and stores onFinish as its end callback; without that state,
    // onFinish runs at once and nothing plays.
    void PlayAnim(const std::string& stateName, std::function<void()> onFinish);
    // Falls away from obstaclePos (a world position) and gets up again: the kind's own fall,
    // PlayShirimochiCoroutine, as a routine of the component.
    void PlayShirimochi(const glm::vec3& obstaclePos);
    // Shakes, then falls.
    void PlayShakeAndShirimochi(const glm::vec3& obstaclePos);

    // The test every walk waits on: on the mesh, no path still being found, within the
    // stopping distance, and then either without a path or standing still.
    bool IsArrivedAtDistination() const;
    // Whether one of this character's falls or shakes is under way.
    bool IsFalling() const { return fallsUnderWay > 0; }

    void Start() override;
    void LateUpdate() override { OnAfterUpdate(); }
    void Serialize(engine::Fields& fields) override;

protected:
    // What sets one kind's fall apart; every kind backs away, sits and gets up the same way.
    // The default is the fall of the player, whose falls cost hearts and hold its turning.
    struct FallSteps {
        bool holdsTurning = true;  // turning off while down, on again when up
        bool costsAHeart = true;   // OnDamage at the landing; a play out of hearts keeps it down
        bool idleFirst = false;    // "Idle" before "ShirimochiStart", so a second hit starts over
    };

    void SetVelocity(const glm::vec3& vel) override;
    // The kind's fall; this one is the player's and the WanderNPC's (PathNPC has the other).
    virtual engine::Routine PlayShirimochiCoroutine(glm::vec3 obstaclePos) { return FallCoroutine(obstaclePos, {}); }
    // The one fall: back away from the obstacle, "ShirimochiStart", land, "ShirimochiLoop" for a
    // second, "ShirimochiEnd", then up again (GetUp). A later play of a state it waits on takes
    // that wait over and ends this fall where it stands.
    engine::Routine FallCoroutine(glm::vec3 obstaclePos, FallSteps steps);
    // Movement back after a fall or shake: turning (when it was taken), the agent, the speed
    // from SPEED_AFTER_FALL, and the Move state.
    void GetUp(bool turningBack);
    // Runs after every update of the frame, agents moved: the foot dust follows the agent.
    virtual void OnAfterUpdate();
    // Whether a fall or shake that has ended may give the character its movement back. Only
    // the end of the play keeps a character down (see PlayableCharacter); whether it was told
    // to stand still has no say.
    virtual bool MayGetUp() const { return true; }

    // Slides the character away from the obstacle (against its direction when it has one).
    void PushBack(const glm::vec3& obstaclePos);
    // Plays a state and waits for its end callback (at once when the state is missing); *ended
    // tells whether the end came, or a later PlayAnim of the state took the callback over.
    engine::Routine PlayAndWait(std::string stateName, std::shared_ptr<bool> ended);
    void SetAgentEnabled(bool enabled) const;

    std::shared_ptr<StageData> stageData;  // none for bystanders
    int fallsUnderWay = 0;
    std::unordered_map<std::string, int> endCallbacksStored;  // PlayAnim calls that set a state's end callback

private:
    engine::Routine PlayShakeAndShirimochiCoroutine(glm::vec3 obstaclePos);
};

}  // namespace game
