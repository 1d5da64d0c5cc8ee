// The item's spin, pick-up and rise.
#include "game/stage/Item.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/ActionExtensions.h"
#include "game/presentation/effects/EffectManager.h"

namespace game {

namespace {
// Runs a pick-up as a chain of tweens: an endless slow spin from Start, then on Get a fast spin
// and a rise whose completion shows the effect and deactivates the object. The picked flag lets
// that chain start once, and OnDestroy stops both tweens.
constexpr float RISE_HEIGHT = 3.0f;      // metres
constexpr float PICK_DURATION = 0.3f;    // seconds
constexpr float GOAL_TARGET_X = -6.5f;   // world x a goal item's target moves to
}  // namespace

void Item::Start() {
    rotTweener = engine::Tweens::Rotate(GetTransform(), {0, 359, 0}, 1.0f, engine::RotateMode::FastBeyond360)
                     .SetEase(engine::Ease::InOutCubic)
                     .SetLoops(-1, engine::LoopType::Restart);
}

void Item::Get() {
    if (picked) return;
    // Set before OnGet is raised, so a handler that calls Get again returns at once.
    picked = true;
    engine::Collider* collider = itemCollider.Get();
    // Only a field that was left unset falls back to the item's own collider; one that is set but
    // yields nothing gets no substitute.
    if (!collider && itemCollider.IsUnset()) collider = GetComponent<engine::Collider>();
    if (collider) collider->SetEnabled(false);
    ActionExtensions::Call(OnGet);
    // The slow spin loops without end, so it has to stop before another tween takes over the same
    // rotation.
    rotTweener.Kill(false);
    // 719 degrees in 0.3 s is about 2400 degrees per second, against 359 in Start.
    rotTweener = engine::Tweens::Rotate(GetTransform(), {0, 719, 0}, PICK_DURATION, engine::RotateMode::FastBeyond360)
                     .SetEase(engine::Ease::InOutCubic)
                     .SetLoops(-1, engine::LoopType::Restart);
    Rise();
}

void Item::PickUp() {
    if (IsGoal()) MoveAfterGoal();
    Get();
}

void Item::Rise() {
    // The completion runs 0.3 s later, when the object may be gone, so it holds a handle and
    // checks it.
    engine::Handle<engine::GameObject> self(&GetGameObject());
    yTweener = engine::Tweens::MoveY(GetTransform(), GetTransform().Position().y + RISE_HEIGHT, PICK_DURATION)
                   .SetEase(engine::Ease::InOutQuad)
                   .OnComplete([self] {
                       engine::GameObject* object = self.Get();
                       if (!object) return;
                       if (EffectManager* effects = EffectManager::Instance())
                           if (Effect* effect = effects->Create("GetBonusEffect"))
                               effect->Play(object->GetTransform().Position() + glm::vec3(0, 1, 0));
                       object->SetActive(false);
                   });
}

void Item::MoveAfterGoal() {
    if (engine::Transform* t = target.Get())
        engine::Tweens::MoveX(*t, GOAL_TARGET_X, 0.5f).SetEase(engine::Ease::InOutQuad);
}

void Item::OnDestroy() {
    rotTweener.Kill(false);
    yTweener.Kill(false);
}

void Item::Serialize(engine::Fields& fields) {
    fields.Field("itemCollider", itemCollider);
    fields.Field("isGoal", isGoal);
    fields.Field("target", target);
}

}  // namespace game
