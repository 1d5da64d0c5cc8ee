// The non-generic half of JsonSaver: cipher creation, decoding with its log lines, files.
#include "game/core/save/JsonSaver.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/core/save/SaveError.h"
#include "game/core/save/SaveFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace game::Utils {

namespace {

// Turns records into encrypted file contents and back. Saving goes from the JSON builder through
// EncryptText to WriteFile; loading goes from ReadFile through DecodeJson, which decrypts and
// parses, to the caller's read callback. CreateCipher draws on one shared key source, so data must
// be loaded under the same password and salt it was saved with. Load failures are logged and
// become an empty result, while encoding failures are thrown as Save::SaveError.
constexpr const char* NO_DATA = "JsonSaver no data";
constexpr const char* FAILURE_PREFIX = "JsonSaver : ";

// The source is built on first use and returned by reference, so SetKeySource and ResetKeySource
// can replace it. Ciphers created earlier are separate objects; CreateCipher reads the source anew
// on each call.
SaveKeySource& CurrentKeySource() {
    static SaveKeySource source = JsonSaver::BuildKeySource();
    return source;
}

void LogDecodeFailure(const std::exception& failure) {
    engine::Log::Write(engine::LogLevel::Error, std::string(FAILURE_PREFIX) + failure.what());
}

}  // namespace

SaveKeySource JsonSaver::BuildKeySource() { return SaveKeySource{RAILWALK_SAVE_PASSWORD, RAILWALK_SAVE_SALT}; }
void JsonSaver::SetKeySource(SaveKeySource source) { CurrentKeySource() = std::move(source); }
void JsonSaver::ResetKeySource() { CurrentKeySource() = BuildKeySource(); }

SaveCipher JsonSaver::CreateCipher() { return SaveCipher(CurrentKeySource()); }

std::string JsonSaver::DumpCompact(const Json& json) { return json.dump(); }

// build runs inside the try, so a failure while collecting the record's fields also reaches the
// caller as SaveError.
SaveBytes JsonSaver::EncryptText(const std::function<Json()>& build) {
    try {
        const std::string text = DumpCompact(build());
        // This points into text, which therefore has to outlive the Encrypt call.
        const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
        return CreateCipher().Encrypt({data, text.size()});
    } catch (const Save::SaveError&) {
        // Passed on unchanged, so its message does not gain the "cannot encode" prefix.
        throw;
    } catch (const std::exception& failure) {
        throw Save::SaveError(std::string("cannot encode the save data: ") + failure.what());
    }
}

std::optional<std::string> JsonSaver::DecryptText(const SaveBytes& bytes, const SaveCipher& cipher) {
    if (bytes.empty()) {
        engine::Log::Info(NO_DATA);
        return std::nullopt;
    }
    try {
        const SaveBytes plain = cipher.Decrypt(bytes);
        return std::string(plain.begin(), plain.end());
    } catch (const std::exception& failure) {
        LogDecodeFailure(failure);
        return std::nullopt;
    }
}

void JsonSaver::DecodeJson(const SaveBytes& bytes, const SaveCipher& cipher, const std::function<void(const Json&)>& read) {
    const std::optional<std::string> text = DecryptText(bytes, cipher);
    // DecryptText has already logged the reason.
    if (!text) return;
    try {
        const Json json = engine::ParseJsonOrThrow(*text, "save data");
        // Text such as [] or 5 is valid JSON but has no named fields. Throwing inside the try
        // sends it to the same log line as a parse error.
        if (!json.is_object()) throw std::runtime_error("save data is not a JSON object");
        // A bad field throws out of read and is logged below. GetInstanceOfSaveData sets its
        // result only as the callback's last step, so a half-read record is never returned.
        read(json);
    } catch (const std::exception& failure) {
        LogDecodeFailure(failure);
    }
}

std::optional<SaveBytes> JsonSaver::ReadFile(const std::filesystem::path& fullPath) {
    try {
        return SaveFile::ReadOrCreate(fullPath);
    } catch (const std::exception& failure) {
        engine::Log::Write(engine::LogLevel::Warning, failure.what());
        return std::nullopt;
    }
}

void JsonSaver::SetAside(const std::filesystem::path& fullPath) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a symbolic link whose target is gone still
    // counts as present and is moved aside.
    if (!std::filesystem::exists(std::filesystem::symlink_status(fullPath, ec))) return;  // nothing to keep
    std::string error;
    // Said straight on stderr: the log is off in a normal run, and the player must learn
    // that the game is starting from defaults and where the old data went.
    if (SaveFile::MoveAside(fullPath, error)) {
        std::fprintf(stderr, "railwalk: the save file %s cannot be read; it was moved to %s and the game starts from defaults\n",
                     fullPath.c_str(), SaveFile::AsidePathFor(fullPath).c_str());
    } else {
        std::fprintf(stderr, "railwalk: the save file %s cannot be read and %s; the game starts from defaults\n",
                     fullPath.c_str(), error.c_str());
    }
}

void JsonSaver::WriteFile(const std::filesystem::path& fullPath, const SaveBytes& bytes) {
    SaveFile::WriteAtomically(fullPath, bytes);
}

void JsonSaver::Dump(const std::filesystem::path& directory, std::string_view fileName) {
    // ReadFile creates a missing file, so dumping an unknown name leaves an empty file behind and
    // logs that there is no data.
    if (std::optional<SaveBytes> bytes = ReadFile(directory / fileName)) DumpInstanceOfSaveData(*bytes);
}

void JsonSaver::DumpInstanceOfSaveData(const SaveBytes& bytes) {
    if (std::optional<std::string> text = DecryptText(bytes, CreateCipher())) engine::Log::Write(engine::LogLevel::Warning, *text);
}

}  // namespace game::Utils
