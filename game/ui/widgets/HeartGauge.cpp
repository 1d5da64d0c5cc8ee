// The heart row's counts.
#include "game/ui/widgets/HeartGauge.h"

#include "engine/assets/Fields.h"

namespace game {

// Maps two counts, the maximum and the hearts left, onto a row of heart widgets. The Init methods
// set both counts, SubHeart and AddHeart move the second one and change the single widget at the
// boundary. Every indexed access goes through At, which gives null for an index outside the list.
HeartWidget* HeartGauge::At(int index) const {
    if (index < 0 || index >= static_cast<int>(heartList.size())) return nullptr;
    return heartList[static_cast<size_t>(index)].Get();
}

void HeartGauge::Init(int heartMax) {
    heartNumMax = currentHeartNum = heartMax;
    for (int i = 0; i < heartMax; ++i)
        if (HeartWidget* heart = At(i)) {
            heart->Show(true);
            heart->SetActiveHeart(true);
        }
}

void HeartGauge::InitWithClear(int heartMax) {
    heartNumMax = heartMax;
    currentHeartNum = 0;
    for (int i = 0; i < heartMax; ++i)
        if (HeartWidget* heart = At(i)) {
            heart->Show(true);
            heart->SetEnabled(false);
        }
}

void HeartGauge::SetHeartActive(int idx) {
    if (idx < 0 || idx >= heartNumMax) return;
    if (HeartWidget* heart = At(idx)) heart->SetActiveHeart(true);
}

void HeartGauge::SubHeart() {
    if (currentHeartNum < 1) return;
    // With a maximum of 5, the first loss empties widget 0 (5 - 5) and the next one widget 1 (5 -
    // 4).
    if (HeartWidget* heart = At(heartNumMax - currentHeartNum)) heart->SetActiveHeart(false);
    --currentHeartNum;
}

void HeartGauge::AddHeart() {
    if (currentHeartNum >= heartNumMax) return;
    // With 3 of 5 left, widgets 2 to 4 are full, so 5 - 3 - 1 = 1 refills the one emptied last.
    if (HeartWidget* heart = At(heartNumMax - currentHeartNum - 1)) heart->SetActiveHeart(true);
    ++currentHeartNum;
}

void HeartGauge::Clear() {
    for (const auto& handle : heartList)
        if (HeartWidget* heart = handle.Get()) heart->SetEnabled(false);
}

void HeartGauge::Serialize(engine::Fields& fields) { fields.Field("heartList", heartList); }

}  // namespace game
