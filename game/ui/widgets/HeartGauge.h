// HeartGauge: a row of hearts. The full hearts are always the last currentHeartNum of the
// first heartNumMax widgets: hearts empty from the first widget onwards and fill back in
// reverse. Widgets beyond heartNumMax are left alone; missing widgets are skipped.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/widgets/HeartWidget.h"

namespace game {

class HeartGauge : public engine::Component {
public:
    std::vector<engine::Handle<HeartWidget>> heartList;
    int heartNumMax = 0;
    int currentHeartNum = 0;

    // heartMax full hearts: empty ones pop in, full ones stay still.
    void Init(int heartMax);
    // heartMax empty hearts at once, none counted.
    void InitWithClear(int heartMax);
    // Fills the heart at idx (0 <= idx < heartNumMax); the count is not changed.
    void SetHeartActive(int idx);
    void SubHeart();
    void AddHeart();
    // Every widget of the row empty at once; the counts stay.
    void Clear();

    void Serialize(engine::Fields& fields) override;

private:
    HeartWidget* At(int index) const;
};

}  // namespace game
