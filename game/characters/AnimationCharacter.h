// AnimationCharacter: a character with the movement model. It heads along a horizontal
// direction at a speed that grows towards a ceiling every physics step of its Move state and
// loses one brake at every change of direction; its visible model turns smoothly towards the
// direction, and its walking motion follows the speed. How the velocity is applied is up to
// the kind of character. A character that owns a state machine runs its current state every
// frame and every physics step.
#pragma once

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/characters/BaseCharacter.h"
#include "game/characters/CharacterParams.h"
#include "game/characters/CharacterStateMachine.h"

namespace game {

class AnimationCharacter : public BaseCharacter {
public:
    static constexpr float MAX_SPEED_LIMIT = 20.0f;  // m/s, the highest ceiling AddMaxSpeed reaches
    static constexpr float RUN_SPEED = 3.0f;         // m/s; above it the character runs
    static constexpr float WALK_SPEED = 0.001f;      // m/s; above it the character walks

    ~AnimationCharacter() override;

    CharacterParams param;
    engine::Handle<engine::Transform> baseModel;  // the visible model, a child of the character
    std::function<void()> OnTurn;                 // raised after every turn; one handler

    engine::Transform* BaseModel() const { return baseModel.Get(); }
    CharacterStateMachine* StateMachine() const { return stateMachine.get(); }
    bool IsActivateTurn() const { return activateTurn; }
    bool IsStopMove() const { return stopMove; }

    // Initialises the animation player with its own animator (which plays "Idle"). The kinds
    // of character call it when their component is created.
    virtual void Init();

    // The movement model.
    void SetMoveDir(const glm::vec3& dir);  // new direction, one brake, velocity applied
    void Brake();                           // velocity at one brake less, speed kept
    glm::vec3 GetMoveDir() const;           // the direction, normalised (zero when too short)
    void SpeedUp(float deltaTime);          // accelerate up to the ceiling, velocity applied
    void AddMaxSpeed(float addMaxSpeed);    // raise the ceiling (at most 20) and jump to it
    void SetSpeed(float speed) { param.speed = speed; }
    void SetMaxSpeed(float maxSpeed) { param.maxSpeed = maxSpeed; }
    void PlayMoveMotion();                  // "Run", "Walk" or "Idle" by speed
    // Turns the model 0.3 of the way towards the move direction.
    virtual void LerpRotation();

    void SetActivateTurn(bool flag) { activateTurn = flag; }
    // Keeps the flag and, with a state machine, changes to Idle (true) or Move (false).
    void StopMove(bool flag);

    void Update() override;
    void FixedUpdate() override;
    void Serialize(engine::Fields& fields) override;

    // The normalised form of v: v over its length, or zero when the length is 0.00001 or less.
    static glm::vec3 Normalise(const glm::vec3& v);
    // v turned about the vertical axis by a yaw in degrees (positive: clockwise from above).
    static glm::vec3 Yaw(const glm::vec3& v, float degrees);
    // Moves a model's world rotation 0.3 of the way towards looking along direction.
    static void TurnModelTowards(engine::Transform& model, const glm::vec3& direction);

protected:
    // Applies a velocity; each kind of character does it its own way.
    virtual void SetVelocity(const glm::vec3& vel);

    std::unique_ptr<CharacterStateMachine> stateMachine;  // none unless the kind makes one

private:
    bool activateTurn = true;
    bool stopMove = false;
};

}  // namespace game
