// The save decoder and the record readers. Input that starts with '{' is record text, which is
// encrypted first so the readers see it; anything else is a file's bytes as they are. The key
// is derived once, so a run tries many contents a second. A record that decodes must write
// back to text that decodes to the same record.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "game/core/data/PlayerDataSave.h"
#include "game/core/data/SettingsDataSave.h"
#include "game/core/save/JsonSaver.h"

using game::Utils::JsonSaver;
using game::Utils::SaveBytes;

namespace {

const game::Utils::SaveCipher& Cipher() {
    static const game::Utils::SaveCipher cipher(JsonSaver::BuildKeySource());
    return cipher;
}

template <typename T>
void Decode(const SaveBytes& bytes) {
    std::optional<T> record = JsonSaver::GetInstanceOfSaveData<T>(bytes, Cipher());
    if (!record) return;
    const std::string text = JsonSaver::ToJsonText(*record);
    std::optional<T> again = JsonSaver::GetInstanceOfSaveData<T>(
        Cipher().Encrypt({reinterpret_cast<const uint8_t*>(text.data()), text.size()}), Cipher());
    if (!again || JsonSaver::ToJsonText(*again) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietAndSandboxed();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SaveBytes bytes(data, data + size);
    if (size > 0 && data[0] == '{') bytes = Cipher().Encrypt(bytes);
    Decode<game::PlayerDataSave>(bytes);
    Decode<game::SettingsDataSave>(bytes);
    return 0;
}
