// Save files byte for byte: sizes, padding, the key derivation, interop with the openssl
// command, and the default record for every kind of unreadable file.
#include "game/core/data/PlayerDataSave.h"
#include "game/core/data/SettingsDataSave.h"
#include "game/core/save/JsonSaver.h"
#include "game/core/save/SaveCipher.h"
#include "game/core/save/SaveManager.h"
#include "engine/core/Log.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::PlayerDataSave;
using game::SettingsDataSave;
using game::Save::SaveManager;
using game::Utils::JsonSaver;
using game::Utils::SaveBytes;
using game::Utils::SaveCipher;
using game::Utils::SaveKeySource;
using test::SaveSandbox;

// The Openssl helper derives its key from this pair, so the tests that exchange files with the
// game pass only while JsonSaver uses the same pair by default.
const SaveKeySource BUILD_PAIR{RAILWALK_TEST_SAVE_PASSWORD, RAILWALK_TEST_SAVE_SALT};
// This text is exactly 64 bytes, four full cipher blocks, which decides the size of the default
// save file. The fields appear in the order in which they are serialised, so reordering them
// breaks the comparisons.
const char* DEFAULT_PROGRESS_JSON = R"({"currentMasterStageId":1,"totalCoins":0,"stagePlayDataList":[]})";

// A record whose JSON length the tests choose: {"t":"..."} is 8 bytes plus the text.
struct Note {
    std::string t;
    void Serialize(engine::Fields& fields) { fields.Field("t", t); }
};

SaveBytes Bytes(std::string_view text) { return SaveBytes(text.begin(), text.end()); }

// Encrypts or decrypts with the openssl command, padding off, the game's key and vector.
SaveBytes Openssl(const SaveBytes& input, bool decrypt, const std::filesystem::path& dir) {
    const auto material = SaveCipher::GenerateKeyAndInitVectorFromPassword(BUILD_PAIR);
    const auto in = dir / "openssl.in";
    const auto out = dir / "openssl.out";
    test::WriteBytes(in, input);
    // With -nopad the command neither adds nor strips padding. Decrypted output therefore still
    // ends with the count byte the tests look at, and input to encrypt must already be a multiple
    // of 16 bytes long.
    std::vector<std::string> argv{"openssl", "enc", "-aes-128-cbc", "-nopad",
                                  "-K", test::ToHex(material.key.data(), material.key.size()),
                                  "-iv", test::ToHex(material.initVector.data(), material.initVector.size()),
                                  "-in", in.string(), "-out", out.string()};
    // Position 2 is just after "enc", so the option lands among that subcommand's arguments.
    if (decrypt) argv.insert(argv.begin() + 2, "-d");
    const test::CommandResult result = test::RunCommand(argv);
    // An ASSERT would not compile here, because it returns without a value and this function
    // returns bytes.
    EXPECT_EQ(result.exitCode, 0);
    return test::ReadBytes(out);
}

// ISO 10126 padding made by hand: filler bytes, then the count.
SaveBytes PadByHand(SaveBytes bytes) {
    // The count runs from 1 to 16, never 0: text that already fills its last block gets a whole
    // extra one. For "[9]", 3 bytes, it is 13, so twelve fillers A1 to AC and the byte 13 make 16
    // bytes.
    const std::size_t count = 16 - bytes.size() % 16;
    // The fillers differ from the count on purpose of the format: a reader that wanted every
    // padding byte to equal the count would refuse these files, while one that trusts only the
    // last byte accepts them.
    for (std::size_t i = 1; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(0xA0 + i));
    bytes.push_back(static_cast<std::uint8_t>(count));
    return bytes;
}

TEST(SaveKey, DerivationMatchesKnownVectorAndOpensslKdf) {
    const auto fixed = SaveCipher::GenerateKeyAndInitVectorFromPassword({"password", "salt"});
    // PBKDF2-HMAC-SHA1("password", "salt", 1000 iterations, 32 bytes).
    EXPECT_EQ(test::ToHex(fixed.key.data(), 16), "6e88be8bad7eae9d9e10aa061224034f");
    // Key and vector are the two halves of one 32-byte derivation: bytes 0 to 15 are the key,
    // bytes 16 to 31 the vector. Two separate derivations would give a different second half.
    EXPECT_EQ(test::ToHex(fixed.initVector.data(), 16), "ed48d03fcbad968b56006784539d5214");

    const test::CommandResult kdf = test::RunCommand(
        {"openssl", "kdf", "-keylen", "32", "-kdfopt", "digest:SHA1", "-kdfopt", "pass:" + BUILD_PAIR.password,
         "-kdfopt", "salt:" + BUILD_PAIR.salt, "-kdfopt", "iter:1000", "PBKDF2"});
    ASSERT_EQ(kdf.exitCode, 0);
    std::string expected;
    // The command's output may hold separators, capitals and a line end, so only the hex digits
    // are kept, in lower case, to match ToHex: "6E:88" becomes "6e88".
    for (char c : kdf.output) {
        if (std::isxdigit(static_cast<unsigned char>(c))) expected += static_cast<char>(std::tolower(c));
    }
    const auto build = SaveCipher::GenerateKeyAndInitVectorFromPassword(BUILD_PAIR);
    EXPECT_EQ(test::ToHex(build.key.data(), 16) + test::ToHex(build.initVector.data(), 16), expected);
}

TEST(JsonSaver, DefaultRecordsGiveTheirFileSizes) {
    EXPECT_EQ(JsonSaver::ToJsonText(PlayerDataSave{}), DEFAULT_PROGRESS_JSON);
    EXPECT_EQ(JsonSaver::ToJsonText(SettingsDataSave{}), R"({"tutorialDataList":[]})");
    // The 64 bytes of JSON end on a block boundary, so a full block of padding follows: 64 + 16 =
    // 80.
    EXPECT_EQ(JsonSaver::GetBytesOfSaveDataWithEncrypt(PlayerDataSave{}).size(), 80u);
    // The 23 bytes of JSON need 9 bytes of padding to reach 32.
    EXPECT_EQ(JsonSaver::GetBytesOfSaveDataWithEncrypt(SettingsDataSave{}).size(), 32u);
}

TEST(JsonSaver, PaddingFillsTheLastBlockAndEndsWithItsCount) {
    SaveSandbox sandbox;
    struct Case { std::size_t textBytes, fileBytes; };
    // The three lengths cover the edges of the padding: 15 leaves room for the count alone, 16
    // needs a whole extra block, and 33 needs 15 bytes to fill the third block.
    for (const Case c : {Case{15, 16}, Case{16, 32}, Case{33, 48}}) {
        // The 8 bytes around the text are subtracted, so a case must have at least 8 or the
        // unsigned difference wraps. The letter x needs no JSON escape and adds one byte each.
        const Note note{std::string(c.textBytes - 8, 'x')};
        ASSERT_EQ(JsonSaver::ToJsonText(note).size(), c.textBytes);
        const SaveBytes file = JsonSaver::GetBytesOfSaveDataWithEncrypt(note);
        EXPECT_EQ(file.size(), c.fileBytes) << c.textBytes;
        const SaveBytes plain = Openssl(file, true, sandbox.Dir());
        // The last plain byte must equal the number of bytes added, for example 48 - 33 = 15.
        EXPECT_EQ(plain.back(), c.fileBytes - c.textBytes) << c.textBytes;
        EXPECT_EQ(JsonSaver::GetInstanceOfSaveData<Note>(file)->t, note.t);
    }
}

TEST(JsonSaver, FileWrittenByTheGameDecryptsWithOpensslToTheCompactJson) {
    SaveSandbox sandbox;
    PlayerDataSave record;
    record.currentMasterStageId = 4;
    record.totalCoins = 5'000'000'000;  // needs 64 bits
    // The float 12.5 is exact in binary, so its text has no rounding digits, and CLEAR is expected
    // in the file as the number 3.
    record.stagePlayDataList.push_back({3, 2, 7, 12.5f, game::StagePlayData::CLEAR});
    SaveManager::Save(record, "PlayerData");

    const SaveBytes plain = Openssl(test::ReadBytes(sandbox.File("PlayerData")), true, sandbox.Dir());
    // The next line reads the last byte, which an empty buffer does not have, so the test must
    // stop here if decryption gave nothing.
    ASSERT_FALSE(plain.empty());
    // The last byte says how many bytes to drop, itself included, which leaves the bare JSON.
    const std::string text(plain.begin(), plain.end() - plain.back());
    EXPECT_EQ(text, R"({"currentMasterStageId":4,"totalCoins":5000000000,"stagePlayDataList":)"
                    R"([{"masterStageId":3,"hearts":2,"coins":7,"time":12.5,"state":3}]})");
}

TEST(JsonSaver, FileMadeWithOpensslIsReadByTheGame) {
    SaveSandbox sandbox;
    // This JSON is 60 bytes long, so the helper adds three fillers and the count 4 to reach 64.
    const SaveBytes plain = PadByHand(Bytes(R"({"tutorialDataList":[{"groupId":"how_to_play_1","state":1}]})"));
    test::WriteBytes(sandbox.File("SettingsData"), Openssl(plain, false, sandbox.Dir()));
    const auto record = SaveManager::Load<SettingsDataSave>("SettingsData");
    ASSERT_EQ(record.tutorialDataList.size(), 1u);
    EXPECT_EQ(record.tutorialDataList[0].groupId, "how_to_play_1");
    EXPECT_EQ(record.tutorialDataList[0].state, 1);
}

TEST(JsonSaver, UnreadableContentGivesTheDefaultRecordAndAnError) {
    SaveSandbox sandbox;
    SaveBytes lastByteZero = Bytes(R"({"currentMasterStageId":9}  )");
    // The 28 bytes of text are filled with spaces to two whole blocks, so the length is acceptable
    // and the padding count is what is wrong.
    lastByteZero.resize(32, ' ');
    lastByteZero.back() = 0;
    SaveBytes lastByte17 = lastByteZero;
    // Valid counts are 1 to 16, so 0 and 17 test the values just outside both ends.
    lastByte17.back() = 17;
    struct Case { const char* name; SaveBytes file; };
    // Each file fails at a different stage: 20 bytes is not a whole number of blocks, the next two
    // have a bad count, and the rest decrypt and unpad properly but hold unusable content. The out
    // of range number is 2 to the power 32, which would become 0 if it were cut to 32 bits.
    const Case cases[] = {
        {"20 bytes", SaveBytes(20, 0x5A)},
        {"last byte 0", Openssl(lastByteZero, false, sandbox.Dir())},
        {"last byte 17", Openssl(lastByte17, false, sandbox.Dir())},
        {"not JSON", Openssl(PadByHand(Bytes("currentMasterStageId=9")), false, sandbox.Dir())},
        {"JSON array", Openssl(PadByHand(Bytes("[9]")), false, sandbox.Dir())},
        {"wrong field type", Openssl(PadByHand(Bytes(R"({"totalCoins":"many"})")), false, sandbox.Dir())},
        {"int out of range", Openssl(PadByHand(Bytes(R"({"currentMasterStageId":4294967296})")), false, sandbox.Dir())},
    };
    for (const Case& c : cases) {
        test::WriteBytes(sandbox.File("PlayerData"), c.file);
        // The capture starts after the file is written, so the count below covers the load alone.
        LogCapture capture;
        const auto record = SaveManager::Load<PlayerDataSave>("PlayerData");
        // Comparing the whole text checks every field at once, so a record that was half filled
        // before the failure would show up.
        EXPECT_EQ(JsonSaver::ToJsonText(record), DEFAULT_PROGRESS_JSON) << c.name;
        ASSERT_EQ(capture.Entries().size(), 1u) << c.name;
        EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error) << c.name;
        EXPECT_EQ(capture.Entries()[0].message.rfind("JsonSaver : ", 0), 0u) << capture.Entries()[0].message;
    }
}

TEST(JsonSaver, FileWrittenWithAnotherKeyGivesTheDefaultRecord) {
    SaveSandbox sandbox;
    PlayerDataSave record;
    record.currentMasterStageId = 6;
    // The key source is shared state that outlasts this call. It has to be reset before the load,
    // or the file would be read with the key it was written with.
    JsonSaver::SetKeySource({"another-password-of-26-chr", "another-salt-22-chars!"});
    SaveManager::Save(record, "PlayerData");
    JsonSaver::ResetKeySource();
    LogCapture capture;
    EXPECT_EQ(SaveManager::Load<PlayerDataSave>("PlayerData").currentMasterStageId, 1);
    // A wrong key does not make the decryption itself fail, it yields noise. About once in 16
    // times the last byte is a valid count, and then parsing must refuse the text, so only the
    // common prefix of the message is checked.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "JsonSaver : "));
}

TEST(JsonSaver, MissingOrEmptyFileGivesTheDefaultRecordWithNoDataInfo) {
    SaveSandbox sandbox;
    {
        LogCapture capture;
        // Loading a missing file is not free of side effects: it creates the file, empty, as
        // checked below.
        EXPECT_EQ(SaveManager::Load<PlayerDataSave>("PlayerData").currentMasterStageId, 1);
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "JsonSaver no data"));
        EXPECT_EQ(capture.Entries().size(), 1u);
    }
    // The missing file was created empty; reading it again says the same.
    ASSERT_TRUE(std::filesystem::exists(sandbox.File("PlayerData")));
    EXPECT_EQ(std::filesystem::file_size(sandbox.File("PlayerData")), 0u);
    LogCapture capture;
    // An empty file holds nothing to parse, so it can be loaded as another record type and still
    // gives that type's default.
    EXPECT_EQ(SaveManager::Load<SettingsDataSave>("PlayerData").tutorialDataList.size(), 0u);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "JsonSaver no data"));
}

TEST(JsonSaver, FileThatCannotBeOpenedGivesTheDefaultRecordWithAWarning) {
    SaveSandbox sandbox;
    // A directory under the save's name exists but cannot be opened as a file, which separates
    // this case from a missing file and from bad content.
    std::filesystem::create_directory(sandbox.File("PlayerData"));
    LogCapture capture;
    EXPECT_EQ(SaveManager::Load<PlayerDataSave>("PlayerData").currentMasterStageId, 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST(JsonSaver, ReadingKeepsDefaultsForMissingKeysAndIgnoresUnknownOnes) {
    SaveSandbox sandbox;
    // The stage id is absent at the top level, "bonus" is no field of the record, and the list
    // entry has only its state, so missing keys are tried at both levels.
    const SaveBytes plain = PadByHand(Bytes(R"({"totalCoins":12,"bonus":true,"stagePlayDataList":[{"state":2}]})"));
    test::WriteBytes(sandbox.File("PlayerData"), Openssl(plain, false, sandbox.Dir()));
    LogCapture capture;
    const auto record = SaveManager::Load<PlayerDataSave>("PlayerData");
    EXPECT_EQ(capture.Entries().size(), 0u);
    EXPECT_EQ(record.currentMasterStageId, 1);
    EXPECT_EQ(record.totalCoins, 12);
    ASSERT_EQ(record.stagePlayDataList.size(), 1u);
    // The inner parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(record.stagePlayDataList[0], (game::StagePlayData{0, 0, 0, 0.0f, 2}));
}

TEST(JsonSaver, SavingTwiceDiffersOnlyInTheLastBlockAndReadsBack) {
    SaveSandbox sandbox;
    PlayerDataSave record;
    record.totalCoins = 42;
    // Multiples of 0.1f have no short exact decimal form, so the times show whether enough digits
    // are written to get the same float back.
    for (int id = 1; id <= 3; ++id) record.stagePlayDataList.push_back({id, 3, id, 0.1f * id, 3});
    const SaveBytes first = JsonSaver::GetBytesOfSaveDataWithEncrypt(record);
    const SaveBytes second = JsonSaver::GetBytesOfSaveDataWithEncrypt(record);
    ASSERT_EQ(first.size(), second.size());
    // Key, vector and text are the same both times, so CBC gives the same blocks until the plain
    // text differs. That happens only in the random filler, which sits in the last 16 bytes, left
    // out here.
    EXPECT_TRUE(std::equal(first.begin(), first.end() - 16, second.begin()));

    SaveManager::Save(record, "PlayerData");
    const auto back = SaveManager::Load<PlayerDataSave>("PlayerData");
    EXPECT_EQ(JsonSaver::ToJsonText(back), JsonSaver::ToJsonText(record));
    EXPECT_EQ(back.stagePlayDataList, record.stagePlayDataList);
}

TEST(JsonSaver, NonFiniteTimeIsWrittenAsZeroSoTheFileStaysReadable) {
    SaveSandbox sandbox;
    PlayerDataSave record;
    record.totalCoins = 3;
    // JSON has no way to write NaN, so writing it as it is would make the whole record unreadable.
    record.stagePlayDataList.push_back({1, 3, 0, std::numeric_limits<float>::quiet_NaN(), 3});
    SaveManager::Save(record, "PlayerData");
    const auto back = SaveManager::Load<PlayerDataSave>("PlayerData");
    // A default record has 0 coins, so 3 shows that the rest of the record survived.
    EXPECT_EQ(back.totalCoins, 3);
    ASSERT_EQ(back.stagePlayDataList.size(), 1u);
    EXPECT_EQ(back.stagePlayDataList[0].time, 0.0f);
}

TEST(JsonSaver, ShortRecordOverALongerFileLeavesOnlyTheNewContent) {
    SaveSandbox sandbox;
    PlayerDataSave longRecord;
    for (int id = 1; id <= 8; ++id) longRecord.stagePlayDataList.push_back({id, 3, 9, 30.0f, 3});
    SaveManager::Save(longRecord, "PlayerData");
    SaveManager::Save(PlayerDataSave{}, "PlayerData");
    // 80 bytes is the size of a default record alone, so bytes left from the longer save would
    // show as a larger file.
    EXPECT_EQ(std::filesystem::file_size(sandbox.File("PlayerData")), 80u);
    EXPECT_TRUE(SaveManager::Load<PlayerDataSave>("PlayerData").stagePlayDataList.empty());
}

TEST(SaveManager, RemoveDeletesTheFileAndToleratesAMissingOne) {
    SaveSandbox sandbox;
    SaveManager::Save(PlayerDataSave{}, "PlayerData");
    SaveManager::Remove("PlayerData");
    EXPECT_FALSE(std::filesystem::exists(sandbox.File("PlayerData")));
    EXPECT_NO_THROW(SaveManager::Remove("PlayerData"));
}

TEST(SaveManager, DumpLogsTheDecryptedTextAsAWarning) {
    SaveSandbox sandbox;
    SaveManager::Save(PlayerDataSave{}, "PlayerData");
    LogCapture capture;
    SaveManager::Dump("PlayerData");
    // The default JSON appears in the log without its padding, so the dump goes through the same
    // decryption as a load.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, DEFAULT_PROGRESS_JSON));
}

}  // namespace
