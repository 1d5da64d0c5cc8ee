// Serialization: records that let the JSON field reader carry a list, or a dictionary as two
// parallel lists. Serialization<T> wraps a list; Serialization<TKey, TValue> a dictionary.
#pragma once

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/assets/Fields.h"

namespace game {

template <typename... Ts>
class Serialization;

template <typename T>
class Serialization<T> {
public:
    Serialization() = default;
    explicit Serialization(std::vector<T> list) : target(std::move(list)) {}
    const std::vector<T>& ToList() const { return target; }
    void Serialize(engine::Fields& fields) { fields.Field("target", target); }

private:
    std::vector<T> target;
};

template <typename TKey, typename TValue>
class Serialization<TKey, TValue> {
public:
    Serialization() = default;
    explicit Serialization(std::map<TKey, TValue> dictionary) : target(std::move(dictionary)) {}
    const std::map<TKey, TValue>& ToDictionary() const { return target; }

    // Called before writing: the dictionary becomes two lists in its enumeration order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    // Called after reading: pairs up to the shorter list; a repeated key is an error.
    void OnAfterDeserialize() {
        target.clear();
        size_t n = std::min(keys.size(), values.size());
        for (size_t i = 0; i < n; ++i)
            if (!target.emplace(keys[i], values[i]).second) throw std::invalid_argument("Serialization: repeated key");
    }

    void Serialize(engine::Fields& fields) {
        if (!fields.IsReading()) OnBeforeSerialize();
        fields.Field("keys", keys);
        fields.Field("values", values);
        if (fields.IsReading()) OnAfterDeserialize();
    }

private:
    std::vector<TKey> keys;
    std::vector<TValue> values;
    std::map<TKey, TValue> target;
};

}  // namespace game
