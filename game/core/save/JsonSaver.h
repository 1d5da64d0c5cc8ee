// Text, cipher and file work of the save storage: one record per file, its compact UTF-8
// JSON encrypted as a whole. Records provide to_json / from_json over ordered_json.
#pragma once

#include "game/core/save/SaveCipher.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game::Utils {

// Error convention: loads never throw for a bad or unreadable file (they log and give the
// default record); writes throw Save::SaveError and leave the old file in place.
class JsonSaver {
public:
    using Json = nlohmann::ordered_json;

    // Reads directory/fileName. A missing file is created empty; a missing, empty or
    // unreadable file gives T{} after logging: "JsonSaver no data" (info) for no bytes,
    // "JsonSaver : " with the reason (error) for content that cannot be decoded, and the
    // reason alone (warning) for a file that cannot be opened or read.
    template <typename T>
    static T Load(const std::filesystem::path& directory, std::string_view fileName) {
        std::optional<SaveBytes> bytes = ReadFile(directory / fileName);
        if (!bytes) return T{};
        std::optional<T> record = GetInstanceOfSaveData<T>(*bytes);
        return record ? std::move(*record) : T{};
    }

    // Writes directory/fileName atomically, then runs onComplete when it is set.
    // Throws Save::SaveError; onComplete does not run then.
    template <typename T>
    static void SaveImmediate(const T& record, const std::filesystem::path& directory, std::string_view fileName,
                              const std::function<void()>& onComplete = {}) {
        SaveTask(record, directory / fileName);
        if (onComplete) onComplete();
    }

    // The file content for a record. Throws Save::SaveError.
    template <typename T>
    static SaveBytes GetBytesOfSaveDataWithEncrypt(const T& record) {
        return EncryptText([&] {
            Json json;
            to_json(json, record);
            return json;
        });
    }

    // The record in a file content, read over T{} (unknown keys ignored); none after
    // logging when the bytes are empty or cannot be decoded.
    template <typename T>
    static std::optional<T> GetInstanceOfSaveData(const SaveBytes& bytes) {
        std::optional<T> record;
        DecodeJson(bytes, [&](const Json& json) {
            T value{};
            from_json(json, value);
            record = std::move(value);
        });
        return record;
    }

    // Diagnostics: logs the decrypted text of a file as a warning.
    static void Dump(const std::filesystem::path& directory, std::string_view fileName);
    static void DumpInstanceOfSaveData(const SaveBytes& bytes);

    // The password and salt every operation uses: the build's settings until replaced.
    static void SetKeySource(SaveKeySource source);
    static void ResetKeySource();
    static SaveKeySource BuildKeySource();

    // The exact text a record is written as (compact, keys in declaration order).
    template <typename T>
    static std::string ToJsonText(const T& record) {
        Json json;
        to_json(json, record);
        return DumpCompact(json);
    }

private:
    template <typename T>
    static void SaveTask(const T& record, const std::filesystem::path& fullPath) {
        WriteFile(fullPath, GetBytesOfSaveDataWithEncrypt(record));
    }

    static SaveCipher CreateCipher();
    static std::string DumpCompact(const Json& json);
    static SaveBytes EncryptText(const std::function<Json()>& build);
    // Decrypts and parses; read runs on the JSON object. Every failure is logged here.
    static void DecodeJson(const SaveBytes& bytes, const std::function<void(const Json&)>& read);
    static std::optional<std::string> DecryptText(const SaveBytes& bytes);
    static std::optional<SaveBytes> ReadFile(const std::filesystem::path& fullPath);
    static void WriteFile(const std::filesystem::path& fullPath, const SaveBytes& bytes);
};

}  // namespace game::Utils
