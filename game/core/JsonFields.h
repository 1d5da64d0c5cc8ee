// Field-by-field reading of JSON objects into records: a missing key keeps the field's
// value, a wrong type or an out-of-range number throws std::runtime_error naming the key.
#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game::JsonFields {

using Json = nlohmann::ordered_json;

// Throws unless j is a JSON object; `what` names it in the message.
void RequireObject(const Json& j, std::string_view what);

// Throws for the first key of object that is not in known.
void RejectUnknownKeys(const Json& object, std::initializer_list<std::string_view> known, std::string_view what);

[[noreturn]] void FailField(std::string_view key, std::string_view expected);

// Runs read and puts "key[index]: " in front of a failure's description.
template <typename Read>
void WithContext(std::string_view key, std::size_t index, Read&& read) {
    try {
        read();
    } catch (const std::exception& failure) {
        throw std::runtime_error(std::string(key) + "[" + std::to_string(index) + "]: " + failure.what());
    }
}

template <typename T>
void ReadValue(const Json& value, std::string_view key, T& field);

template <std::integral T>
void ReadInteger(const Json& value, std::string_view key, T& field) {
    if (!value.is_number_integer()) FailField(key, "an integer");
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) FailField(key, "a smaller integer");
        field = static_cast<T>(n);
        return;
    }
    const auto n = value.get<std::int64_t>();
    if (n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        n > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
        FailField(key, "an integer in range");
    }
    field = static_cast<T>(n);
}

template <typename T>
struct IsSequence : std::false_type {};
template <typename T>
struct IsSequence<std::vector<T>> : std::true_type {};
template <typename T>
struct IsSequence<std::deque<T>> : std::true_type {};

template <typename T>
void ReadValue(const Json& value, std::string_view key, T& field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) FailField(key, "true or false");
        field = value.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadInteger(value, key, raw);
        field = static_cast<T>(raw);
    } else if constexpr (std::integral<T>) {
        ReadInteger(value, key, field);
    } else if constexpr (std::floating_point<T>) {
        if (!value.is_number()) FailField(key, "a number");
        field = value.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) FailField(key, "a string");
        field = value.get<std::string>();
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (value.is_null()) {
            field.reset();
            return;
        }
        if (!value.is_string()) FailField(key, "a string or null");
        field = value.get<std::string>();
    } else if constexpr (IsSequence<T>::value) {
        if (!value.is_array()) FailField(key, "an array");
        T items;
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type item{};
            WithContext(key, i, [&] { from_json(value[i], item); });
            items.push_back(std::move(item));
        }
        field = std::move(items);
    } else {
        static_assert(sizeof(T) == 0, "no JSON reader for this field type");
    }
}

// Reads object[key] into field when the key is present.
template <typename T>
void Read(const Json& object, std::string_view key, T& field) {
    const auto it = object.find(key);
    if (it != object.end()) ReadValue(*it, key, field);
}

}  // namespace game::JsonFields
