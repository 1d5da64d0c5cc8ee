// A "should be saved" flag that a record may carry. Kept for records that want it; the
// storage itself never looks at it.
#pragma once

namespace game::Save {

class Savable {
public:
    bool ShouldSave() const { return shouldSave; }
    void SetShouldSave() { shouldSave = true; }
    void ClearShouldSave() { shouldSave = false; }

protected:
    bool shouldSave = false;
};

}  // namespace game::Save
