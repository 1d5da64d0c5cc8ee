// The base effect's per-frame follow and its one editor-set field.
#include "game/presentation/effects/Effect.h"

#include "engine/assets/Fields.h"

namespace game {

void Effect::Update() {
    if (!isEnd) UpdateInternal();
}

void Effect::UpdateInternal() {
    if (engine::Transform* target = follow.Get()) GetTransform().SetPosition(target->Position());
}

void Effect::Serialize(engine::Fields& f) { f.Field("effectTransformType", effectTransformType); }

}  // namespace game
