// ContentSizeFitter: sizes its own rectangle to what its content asks for (a text's
// measured size, or a layout group's children), per axis.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit(RectTransform& rect) const;

    void Awake() override;
    void Serialize(Fields& fields) override;
};

}  // namespace engine
