#include "engine/core/Log.hpp"
#include "engine/prefs/PrefsScrambler.hpp"
#include "engine/prefs/PrefsStore.hpp"
#include "engine/prefs/file/FilePrefsBackend.hpp"
#include "engine/prefs/null/NullPrefsBackend.hpp"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace test {
namespace {

using engine::prefs::FilePrefsBackend;
using engine::prefs::NullPrefsBackend;
using engine::prefs::NullPrefsStorage;
using engine::prefs::PrefsScrambler;
using engine::prefs::PrefsStore;

constexpr const char* PASSPHRASE = "abcdefghijklmno";

class PrefsStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    PrefsStore MakeStore() { return PrefsStore(std::make_unique<NullPrefsBackend>(storage), PASSPHRASE); }

    std::shared_ptr<NullPrefsStorage> storage = std::make_shared<NullPrefsStorage>();
    engine::LogCapture logs;
};

// Undoes the file format by hand: UTF-8 to UTF-16, exclusive or with the passphrase.
std::string DecodeByHand(const std::string& bytes)
{
    std::u16string units = PrefsScrambler::ToUtf16(bytes);
    const std::string key = PASSPHRASE;
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(units[i] ^ static_cast<char16_t>(key[i % key.size()]));
    }
    return PrefsScrambler::ToUtf8(units);
}

TEST_F(PrefsStoreTest, WrittenFileIsCompactScrambledJsonInTypeAndInsertionOrder)
{
    PrefsStore store = MakeStore();
    store.SetBool("Flag", true);
    store.SetString("Name", "ไทย \"quoted\"");
    store.SetInt("B", -7);
    store.SetInt("A", 3);
    store.SetFloat("Volume", 0.1f);
    ASSERT_TRUE(store.Save());

    ASSERT_TRUE(storage->Bytes);
    EXPECT_EQ(
        DecodeByHand(*storage->Bytes),
        R"({"StringData":[{"Key":"Name","Value":"ไทย \"quoted\""}],"IntData":[{"Key":"B","Value":-7},)"
        R"({"Key":"A","Value":3}],"FloatData":[{"Key":"Volume","Value":0.1}],"BoolData":[{"Key":"Flag","Value":true}]})");
    EXPECT_NE(storage->Bytes->find("StringData"), 0U) << "the file must not be plain text";

    PrefsStore reread = MakeStore();
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.ToJson(), store.ToJson());
    EXPECT_EQ(reread.GetString("Name"), "ไทย \"quoted\"");
    EXPECT_FLOAT_EQ(reread.GetFloat("Volume"), 0.1f);
}

TEST_F(PrefsStoreTest, TypedCollectionsAreKeptApartAndHasKeySpansThemAll)
{
    PrefsStore store = MakeStore();
    store.SetInt("Shared", 5);
    store.SetString("Shared", "text");
    store.SetBool("OnlyBool", true);

    EXPECT_EQ(store.GetInt("Shared", 0), 5);
    EXPECT_EQ(store.GetString("Shared", ""), "text");
    EXPECT_EQ(store.GetFloat("Shared", 2.5f), 2.5f);
    EXPECT_EQ(store.GetInt("OnlyBool", 9), 9);
    EXPECT_TRUE(store.HasKey("OnlyBool"));
    EXPECT_TRUE(store.HasKey("Shared"));
    EXPECT_FALSE(store.HasKey("shared")) << "keys are case-sensitive";

    store.DeleteKey("Shared");
    EXPECT_FALSE(store.HasKey("Shared"));
    EXPECT_EQ(storage->WriteCount, 0) << "nothing is written before an explicit save";
}

TEST_F(PrefsStoreTest, MissingFileIsCreatedEmptyAndReadsAsEmpty)
{
    PrefsStore store = MakeStore();
    EXPECT_TRUE(store.Load());
    ASSERT_TRUE(storage->Bytes);
    EXPECT_EQ(*storage->Bytes, "");
    EXPECT_TRUE(MakeStore().Load());
}

TEST_F(PrefsStoreTest, UnreadableBytesAreKeptAsideAndTheStoreStartsEmpty)
{
    for (const std::string& bytes :
         {std::string("not json at all"), PrefsScrambler::Apply("[1,2]", PASSPHRASE),
          PrefsScrambler::Apply(R"({"IntData":[{"Key":"A","Value":"x"}]})", PASSPHRASE)}) {
        storage->Bytes = bytes;
        storage->KeptAside.clear();
        logs.Clear();
        PrefsStore store = MakeStore();
        EXPECT_FALSE(store.Load());
        EXPECT_FALSE(store.HasKey("A"));
        ASSERT_EQ(storage->KeptAside.size(), 1U);
        EXPECT_EQ(storage->KeptAside[0].second, bytes);
        EXPECT_THAT(storage->KeptAside[0].first,
                    ::testing::MatchesRegex("memory\\.corrupt-[0-9]{8}-[0-9]{6}"));
        EXPECT_TRUE(
            logs.ContainsFragment(engine::LogLevel::Error, "it was kept as " + storage->KeptAside[0].first));
    }
}

TEST_F(PrefsStoreTest, ScramblingRoundTripsAnyText)
{
    for (const std::string text : {"", "plain", "ไทยภาษา", "emoji \xF0\x9F\x98\x80 mixed", "{\"a\":1}"}) {
        EXPECT_EQ(PrefsScrambler::Apply(PrefsScrambler::Apply(text, PASSPHRASE), PASSPHRASE), text);
    }
}

class FilePrefsBackendTest : public PrefsStoreTest
{
protected:
    void SetUp() override
    {
        PrefsStoreTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("kaldrun-prefs-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        PrefsStoreTest::TearDown();
    }
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream stream(path, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
};

TEST_F(FilePrefsBackendTest, AFailedWriteLeavesTheOldFileIntact)
{
    const auto path = folder / "kd_save.txt";
    PrefsStore store(std::make_unique<FilePrefsBackend>(path), PASSPHRASE);
    store.SetInt("CROWN", 12);
    ASSERT_TRUE(store.Save());
    const std::string before = Read(path);

    // A directory in the temporary file's place makes the next write fail.
    std::filesystem::create_directories(FilePrefsBackend(path).TemporaryPath());
    store.SetInt("CROWN", 99);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Read(path), before);
    EXPECT_TRUE(logs.ContainsFragment(engine::LogLevel::Error, "Save file could not be"));

    std::filesystem::remove_all(FilePrefsBackend(path).TemporaryPath());
    ASSERT_TRUE(store.Save());
    PrefsStore reread(std::make_unique<FilePrefsBackend>(path), PASSPHRASE);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetInt("CROWN"), 99);
    EXPECT_FALSE(std::filesystem::exists(FilePrefsBackend(path).TemporaryPath()));
}

TEST_F(FilePrefsBackendTest, ACorruptFileIsRenamedAsideBeforeAnythingOverwritesIt)
{
    const auto path = folder / "kd_save.txt";
    std::ofstream(path) << "garbage";
    PrefsStore store(std::make_unique<FilePrefsBackend>(path), PASSPHRASE);
    EXPECT_FALSE(store.Load());
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("kd_save.txt.corrupt-")) {
            kept.push_back(entry.path());
        }
    }
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(Read(kept[0]), "garbage");
    EXPECT_TRUE(logs.ContainsFragment(engine::LogLevel::Error, kept[0].string()));
    store.SetInt("A", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Read(kept[0]), "garbage");
}

} // namespace
} // namespace test
