// Base of every master-table row: the row's key.
#pragma once

namespace engine {
class Fields;
}

namespace game::Master {

template <typename TKey>
struct MasterElement {
    TKey id{};

protected:
    MasterElement() = default;
    explicit MasterElement(TKey id) : id(id) {}
};

}  // namespace game::Master
