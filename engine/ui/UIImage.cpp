// Image fields.
#include "engine/ui/UIImage.h"

#include "engine/assets/Fields.h"

namespace engine {

// Passes on the graphic's fields and the sprite key, not the run-time picture.
void UIImage::Serialize(Fields& fields) {
    Graphic::Serialize(fields);
    fields.Field("sprite", sprite);
}

}  // namespace engine
