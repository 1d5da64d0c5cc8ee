// UIImage: a picture stretched over its rectangle, tinted by its colour.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture stretched over the rectangle, tinted by its colour. The picture is a sprite key (a
// picture asset such as "UI/Sprites/White") or a picture set at run time; an image with
// neither draws nothing but still takes touches. (Named UIImage because engine::Image is the
// renderer's pixel buffer; assets say "Image".)
class UIImage : public Graphic {
public:
    std::string sprite;                      // picture asset key; "" for none
    std::shared_ptr<const Picture> picture;  // set at run time; drawn in place of the sprite

    bool DrawsContent() const override { return picture != nullptr || !sprite.empty(); }

    void Serialize(Fields& fields) override;
};

}  // namespace engine
