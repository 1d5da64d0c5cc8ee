// UIText: the text component of every screen.
#pragma once

#include <string>

#include "engine/ui/Text.h"

namespace game {

class UIText : public engine::Text {
public:
    std::string masterTextId;  // kept with the asset; not read

    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
