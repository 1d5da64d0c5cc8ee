// Heart pop-in and shrink-out.
#include "game/ui/widgets/HeartWidget.h"

#include "engine/assets/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Shows one heart by switching two images: the base follows Show, the filled one turns on or off
// at once through SetEnabled or by a scale tween through SetActiveHeart. The filled image's
// enabled flag is the only record of fullness, and IsFull reads it.
void HeartWidget::Show(bool flag) {
    if (engine::UIImage* base = heartBaseImage.Get()) base->engine::Component::SetEnabled(flag);
    if (!flag)
        if (engine::UIImage* heart = heartImage.Get()) heart->engine::Component::SetEnabled(false);
}

void HeartWidget::SetEnabled(bool flag) {
    if (engine::UIImage* heart = heartImage.Get()) heart->engine::Component::SetEnabled(flag);
}

bool HeartWidget::IsFull() const {
    engine::UIImage* heart = heartImage.Get();
    return heart && heart->IsEnabled();
}

void HeartWidget::SetActiveHeart(bool flag) {
    engine::UIImage* heart = heartImage.Get();
    if (!heart || heart->IsEnabled() == flag) return;
    // A filling heart starts disabled, so it must be on before it can be seen growing; an emptying
    // one stays on until OnComplete.
    heart->engine::Component::SetEnabled(true);
    engine::RectTransform& rect = heart->Rect();
    float from = flag ? 0.0f : 1.0f;
    rect.SetLocalScale(glm::vec3(from, from, 0.0f));
    engine::Handle<engine::UIImage> image(heart);
    engine::Tweens::Scale(rect, flag ? 1.0f : 0.0f, ANIMATION_TIME)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([image, flag] {
            // The handle is resolved again here because the image may be gone by the time the
            // tween ends.
            if (engine::UIImage* i = image.Get()) i->engine::Component::SetEnabled(flag);
        })
        .SetLink(this);
}

void HeartWidget::Serialize(engine::Fields& fields) {
    fields.Field("heartBaseImage", heartBaseImage);
    fields.Field("heartImage", heartImage);
}

}  // namespace game
