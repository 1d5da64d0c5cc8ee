// PlayableCharacter: the player. Builds its Idle and Move states when created, starts moving
// when the stage starts, reacts to the obstacles and items it touches (a fall and a 3-second
// window without contacts after each obstacle), and performs the goal run that ends with the
// result camera and a dance. OnTurn, OnDamage and OnGetCoin are the stage play loop's view of it.
#pragma once

#include <functional>

#include "engine/camera/ImpulseSource.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "game/characters/NavCharacter.h"

namespace game {

class PlayableCharacter : public NavCharacter {
public:
    static constexpr float NO_DAMAGE_TIME = 3.0f;      // seconds without contacts after an obstacle
    static constexpr float GOAL_RUN_BUDGET = 3.0f;     // seconds the goal run may take
    static constexpr float GOAL_RUN_SLOWDOWN = 0.2f;   // m/s off the ceiling per frame of the goal run
    static constexpr float GOAL_RUN_MIN_SPEED = 0.5f;  // m/s, the lowest ceiling of the goal run

    engine::Handle<engine::Collider> _collider;             // the contact collider
    engine::Handle<engine::ImpulseSource> impulseSource;    // the camera shake of a hit; may be absent
    std::function<void()> OnGetCoin;                        // raised at each item contact; one handler

    bool IsAlive() const { return alive; }
    void SetAlive(bool flag) { alive = flag; }
    // The collider is on exactly when flag and alive are both set.
    void SetActivateObstacleCollision(bool flag);
    // Collider off at once, on again after sec seconds of game time (only while alive).
    engine::Routine NoDamageCoroutine(float sec);
    // Agent and collider on (whatever alive says), then Move.
    void StartGame();
    // Runs on past the goal, then turns to the goal, dances and calls onFinish.
    void PerformanceGoal(std::function<void()> onFinish);

    void Init() override;
    void Awake() override { Init(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void Serialize(engine::Fields& fields) override;

protected:
    // A fall or shake that ends once the play has failed (alive off) or after the goal run began
    // leaves the player where it is.
    bool MayGetUp() const override { return alive && !goalRunBegun && NavCharacter::MayGetUp(); }

private:
    void HitObstacle(engine::Collider& other);
    void TouchItem(engine::Collider& other);
    engine::Routine PerformanceGoalCoroutine(std::function<void()> onFinish);
    void FinishGoalRun(const std::function<void()>& onFinish);

    bool alive = true;
    bool goalRunBegun = false;  // set by PerformanceGoal; the goal ends the play for good
};

}  // namespace game
