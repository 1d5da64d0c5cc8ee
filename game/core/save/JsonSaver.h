// Text, cipher and file work of the save storage: one record per file, its compact UTF-8
// JSON encrypted as a whole. Records name their saved fields in Serialize(engine::Fields&).
#pragma once

#include "engine/assets/Fields.h"
#include "game/core/save/SaveCipher.h"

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
    using Json = engine::Json;

    // Reads directory/fileName. A missing file is created empty; a missing, empty or
    // unreadable file gives T{} after logging: "JsonSaver no data" (info) for no bytes,
    // "JsonSaver : " with the reason (error) for content that cannot be decoded, and the
    // reason alone (warning) for a file that cannot be opened or read. A file that is there
    // but cannot be read is first moved aside to "<fileName>.unreadable", so the next save
    // cannot destroy what the player had; that is said on stderr even with the log off.
    template <typename T>
    static T Load(const std::filesystem::path& directory, std::string_view fileName) {
        const std::filesystem::path path = directory / fileName;
        std::optional<SaveBytes> bytes = ReadFile(path);
        std::optional<T> record;
        if (bytes) record = GetInstanceOfSaveData<T>(*bytes);
        if (record) return std::move(*record);
        if (!bytes || !bytes->empty()) SetAside(path);
        return T{};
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
        return EncryptText([&] { return engine::WriteFields(record); });
    }

    // The record in a file content, read over T{} (unknown keys ignored; a key of the wrong
    // type or out of its type's range makes the content undecodable); none after logging
    // when the bytes are empty or cannot be decoded.
    template <typename T>
    static std::optional<T> GetInstanceOfSaveData(const SaveBytes& bytes) {
        return GetInstanceOfSaveData<T>(bytes, CreateCipher());
    }
    // The same with a cipher made once by the caller (tools that decode many contents).
    template <typename T>
    static std::optional<T> GetInstanceOfSaveData(const SaveBytes& bytes, const SaveCipher& cipher) {
        std::optional<T> record;
        DecodeJson(bytes, cipher, [&](const Json& json) {
            T value{};
            engine::ReadStrictly(json, value, "save data", engine::UnknownKeys::Ignore);
            record = std::move(value);
        });
        return record;
    }

    // Diagnostics: logs the decrypted text of a file as a warning.
    static void Dump(const std::filesystem::path& directory, std::string_view fileName);
    static void DumpInstanceOfSaveData(const SaveBytes& bytes);

    // A new cipher for the current password and salt (the key is derived again).
    static SaveCipher CreateCipher();

    // The password and salt every operation uses: the build's settings until replaced.
    static void SetKeySource(SaveKeySource source);
    static void ResetKeySource();
    static SaveKeySource BuildKeySource();

    // The exact text a record is written as (compact, keys in declaration order).
    template <typename T>
    static std::string ToJsonText(const T& record) {
        return DumpCompact(engine::WriteFields(record));
    }

private:
    template <typename T>
    static void SaveTask(const T& record, const std::filesystem::path& fullPath) {
        WriteFile(fullPath, GetBytesOfSaveDataWithEncrypt(record));
    }

    static std::string DumpCompact(const Json& json);
    static SaveBytes EncryptText(const std::function<Json()>& build);
    // Decrypts and parses; read runs on the JSON object. Every failure is logged here.
    static void DecodeJson(const SaveBytes& bytes, const SaveCipher& cipher, const std::function<void(const Json&)>& read);
    static std::optional<std::string> DecryptText(const SaveBytes& bytes, const SaveCipher& cipher);
    static std::optional<SaveBytes> ReadFile(const std::filesystem::path& fullPath);
    static void SetAside(const std::filesystem::path& fullPath);
    static void WriteFile(const std::filesystem::path& fullPath, const SaveBytes& bytes);
};

}  // namespace game::Utils
