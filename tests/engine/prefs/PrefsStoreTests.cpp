#include "engine/core/Log.hpp"
#include "engine/prefs/PrefsScrambler.hpp"
#include "engine/prefs/PrefsStore.hpp"
#include "engine/prefs/file/FilePrefsBackend.hpp"
#include "engine/prefs/null/NullPrefsBackend.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace test {
namespace {

using engine::prefs::FilePrefsBackend;
using engine::prefs::NullPrefsBackend;
using engine::prefs::NullPrefsStorage;
using engine::prefs::PrefsBackend;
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
          PrefsScrambler::Apply(R"("A")", PASSPHRASE)}) {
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

TEST_F(PrefsStoreTest, OneBadEntryCostsThatEntryAlone)
{
    storage->Bytes = PrefsScrambler::Apply(
        R"({"StringData":[{"Key":"S","Value":"kept"},{"Key":"S2","Value":5},7,{"Value":"x"}],)"
        R"("IntData":[{"Key":"I","Value":-3},{"Key":"Big","Value":4294967296},{"Key":"U","Value":2147483648},)"
        R"({"Key":"Half","Value":1.5},{"Key":"Min","Value":-2147483648},{"Key":9,"Value":1}],)"
        R"("FloatData":[{"Key":"Huge","Value":1e39},{"Key":"Low","Value":-1e39},{"Key":"N","Value":null},)"
        R"({"Key":"Whole","Value":2}],"BoolData":{"Key":"B","Value":true}})",
        PASSPHRASE);
    PrefsStore store = MakeStore();
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.ToJson(), R"({"StringData":[{"Key":"S","Value":"kept"}],)"
                              R"("IntData":[{"Key":"I","Value":-3},{"Key":"Min","Value":-2147483648}],)"
                              R"("FloatData":[{"Key":"Huge","Value":3.4028235e+38},)"
                              R"({"Key":"Low","Value":-3.4028235e+38},{"Key":"Whole","Value":2.0}],)"
                              R"("BoolData":[]})");
    EXPECT_EQ(
        logs.Messages(engine::LogLevel::Warning),
        (std::vector<std::string>{
            "Skipped save entry 1 of StringData, key 'S2': the value is not a string",
            "Skipped save entry 2 of StringData: the item is not an object",
            "Skipped save entry 3 of StringData: the item has no text Key",
            "Skipped save entry 1 of IntData, key 'Big': the value does not fit in 32 bits",
            "Skipped save entry 2 of IntData, key 'U': the value does not fit in 32 bits",
            "Skipped save entry 3 of IntData, key 'Half': the value is not an integer",
            "Skipped save entry 5 of IntData: the item has no text Key",
            "Clamped save entry 0 of FloatData, key 'Huge': the value is beyond float range, read as the "
            "largest float",
            "Clamped save entry 1 of FloatData, key 'Low': the value is beyond float range, read as the "
            "largest float",
            "Skipped save entry 2 of FloatData, key 'N': the value is not a number",
            "Skipped save array BoolData: it is not an array"}));
    EXPECT_TRUE(storage->KeptAside.empty());

    // What was read is written back so that the next start reads it without a word.
    ASSERT_TRUE(store.Save());
    logs.Clear();
    PrefsStore reread = MakeStore();
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.ToJson(), store.ToJson());
    EXPECT_EQ(reread.GetFloat("Low"), -std::numeric_limits<float>::max());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

TEST_F(PrefsStoreTest, NonFiniteFloatsAreRefusedAndTheLargestFloatRoundTrips)
{
    PrefsStore store = MakeStore();
    store.SetFloat("Volume", 0.5f);
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        store.SetFloat("Volume", bad);
        store.SetFloat("Fresh", bad);
    }
    EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(store.HasKey("Fresh"));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 6);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                              "Refused a value that is not a finite number for save key 'Volume'; the old "
                              "value is kept"));

    logs.Clear();
    store.SetFloat("Max", std::numeric_limits<float>::max());
    store.SetFloat("Lowest", std::numeric_limits<float>::lowest());
    ASSERT_TRUE(store.Save());
    PrefsStore reread = MakeStore();
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetFloat("Max"), std::numeric_limits<float>::max());
    EXPECT_EQ(reread.GetFloat("Lowest"), std::numeric_limits<float>::lowest());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

TEST_F(PrefsStoreTest, LookUpsFollowKeysThroughDeletesAndTheFileKeepsInsertionOrder)
{
    PrefsStore store = MakeStore();
    for (const char* key : {"A", "B", "C", "D"}) {
        store.SetInt(key, 1);
    }
    store.DeleteKey("B");
    store.SetInt("C", 30);
    store.SetInt("B", 20);
    store.DeleteKey("A");
    store.SetInt("D", 40);
    EXPECT_EQ(store.GetInt("C"), 30);
    EXPECT_EQ(store.GetInt("A", -1), -1);
    EXPECT_EQ(store.ToJson(), R"({"StringData":[],"IntData":[{"Key":"C","Value":30},{"Key":"D","Value":40},)"
                              R"({"Key":"B","Value":20}],"FloatData":[],"BoolData":[]})");
    store.DeleteAll();
    store.SetInt("D", 4);
    EXPECT_EQ(store.Ints(), (PrefsStore::Collection<std::int32_t>{{"D", 4}}));
}

// A backend whose bytes are there but cannot be read, like a file the game may not open.
class UnreadableBackend final : public PrefsBackend
{
public:
    struct State
    {
        bool CanKeepAside = true;
        int Writes = 0;
    };
    explicit UnreadableBackend(std::shared_ptr<State> state) : _state(std::move(state)) {}

    ReadResult Read() override { return {ReadStatus::Unreadable, {}, "Input/output error"}; }
    bool Write(std::string_view) override
    {
        ++_state->Writes;
        return true;
    }
    std::optional<TimePoint> LastWriteTime() const override { return std::nullopt; }
    std::optional<std::string> KeepAside(std::string_view suffix) override
    {
        return _state->CanKeepAside ? std::optional<std::string>("disk" + std::string(suffix)) : std::nullopt;
    }
    std::string Describe() const override { return "disk"; }

private:
    std::shared_ptr<State> _state;
};

TEST_F(PrefsStoreTest, AnUnreadableSaveIsKeptAsideNeverWrittenOver)
{
    auto state = std::make_shared<UnreadableBackend::State>();
    PrefsStore store(std::make_unique<UnreadableBackend>(state), PASSPHRASE);
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(state->Writes, 0) << "the unreadable file must not be replaced by an empty one";
    EXPECT_TRUE(logs.ContainsFragment(engine::LogLevel::Error,
                                      "Save file disk could not be read (Input/output error); it was kept as "
                                      "disk.corrupt-"));
    store.SetInt("CROWN", 2);
    EXPECT_TRUE(store.Save()) << "once kept aside, saving goes on as usual";
    EXPECT_EQ(state->Writes, 1);
}

TEST_F(PrefsStoreTest, AnUnreadableSaveThatCannotBeKeptAsideStopsSavingUntilTheGameQuits)
{
    auto state = std::make_shared<UnreadableBackend::State>();
    state->CanKeepAside = false;
    PrefsStore store(std::make_unique<UnreadableBackend>(state), PASSPHRASE);
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(
        logs.Messages(engine::LogLevel::Error),
        std::vector<std::string>{"Save file disk could not be read (Input/output error) and could not be "
                                 "kept aside; the game starts with no saved data and keeps saves in memory "
                                 "only until it quits"});
    store.SetInt("CROWN", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(state->Writes, 0);
    EXPECT_EQ(store.GetInt("CROWN"), 2) << "the values stay in memory";
    EXPECT_EQ(logs.Messages(engine::LogLevel::Warning),
              std::vector<std::string>(2,
                                       "Save file disk was not written: it could not be read or kept aside, "
                                       "so it is left as it is"));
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

    // The copies an unreadable save was kept under.
    std::vector<std::filesystem::path> KeptCopies() const
    {
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("kd_save.txt.corrupt-")) {
                kept.push_back(entry.path());
            }
        }
        return kept;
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
    const auto kept = KeptCopies();
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(Read(kept[0]), "garbage");
    EXPECT_TRUE(logs.ContainsFragment(engine::LogLevel::Error, kept[0].string()));
    store.SetInt("A", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Read(kept[0]), "garbage");
}

TEST_F(FilePrefsBackendTest, AFileThatCannotBeOpenedIsKeptAsideNotOverwritten)
{
    const auto path = folder / "kd_save.txt";
    struct Case
    {
        const char* Name;
        std::function<void()> Make;
        // Checks the copy the file was kept under still holds what was there.
        std::function<void(const std::filesystem::path&)> CheckKept;
        // Root opens any file whatever its mode bits.
        bool NeedsNonRoot;
    };
    const std::vector<Case> cases = {
        {"a folder in the file's place",
         [&] {
             std::filesystem::create_directories(path);
             std::ofstream(path / "inside") << "progress";
         },
         [](const std::filesystem::path& kept) { EXPECT_EQ(Read(kept / "inside"), "progress"); }, false},
        {"a link to itself", [&] { std::filesystem::create_symlink(path.filename(), path); },
         [](const std::filesystem::path& kept) { EXPECT_TRUE(std::filesystem::is_symlink(kept)); }, false},
        {"a file without read permission",
         [&] {
             std::ofstream(path) << "progress";
             std::filesystem::permissions(path, std::filesystem::perms::none);
         },
         [](const std::filesystem::path& kept) {
             std::filesystem::permissions(kept, std::filesystem::perms::owner_all);
             EXPECT_EQ(Read(kept), "progress");
         },
         true},
    };
    for (const Case& c : cases) {
        if (c.NeedsNonRoot && ::geteuid() == 0) {
            continue;
        }
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        c.Make();
        logs.Clear();
        PrefsStore store(std::make_unique<FilePrefsBackend>(path), PASSPHRASE);
        EXPECT_FALSE(store.Load());
        const auto kept = KeptCopies();
        ASSERT_EQ(kept.size(), 1U);
        EXPECT_TRUE(logs.ContainsFragment(engine::LogLevel::Error, "it was kept as " + kept[0].string()));
        c.CheckKept(kept[0]);
        store.SetInt("CROWN", 3);
        EXPECT_TRUE(store.Save());
        PrefsStore reread(std::make_unique<FilePrefsBackend>(path), PASSPHRASE);
        EXPECT_TRUE(reread.Load());
        EXPECT_EQ(reread.GetInt("CROWN"), 3);
    }
}

TEST_F(FilePrefsBackendTest, AStaleTemporaryFileIsRemovedWhenTheStoreLoads)
{
    const auto path = folder / "kd_save.txt";
    PrefsStore store(std::make_unique<FilePrefsBackend>(path), PASSPHRASE);
    store.SetInt("CROWN", 5);
    ASSERT_TRUE(store.Save());
    const auto temporary = FilePrefsBackend(path).TemporaryPath();
    std::ofstream(temporary) << "half a save";

    PrefsStore reread(std::make_unique<FilePrefsBackend>(path), PASSPHRASE);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetInt("CROWN"), 5);
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                              "Removed the temporary save file an interrupted save left behind: " +
                                  temporary.string()));
}

// A child process saves one of two large stores over and over; killed at random
// moments, it must always leave a file that is one of them whole. The child writes the
// stores' encoded bytes through the file backend, the only step of a save that touches
// the disk, so that the kills land in the file work rather than in the encoding.
TEST_F(FilePrefsBackendTest, AKillDuringASaveLeavesTheOldOrTheNewFile)
{
    // A kill leaves what is in memory to the system, so the disk adds nothing but the
    // time its flushes take: a memory file system keeps the test fast.
    if (std::filesystem::is_directory("/dev/shm")) {
        std::filesystem::remove_all(folder);
        folder = std::filesystem::path("/dev/shm") / folder.filename();
        std::filesystem::create_directories(folder);
    }
    const auto path = folder / "kd_save.txt";
    std::vector<std::string> contents;
    std::vector<std::string> bytes;
    for (const char letter : {'a', 'b'}) {
        PrefsStore store(std::make_unique<FilePrefsBackend>(path), PASSPHRASE);
        for (int i = 0; i < 3000; ++i) {
            store.SetString("RUN_" + std::to_string(i), std::string(400, letter));
            store.SetInt("NODE_" + std::to_string(i), i * letter);
        }
        contents.push_back(store.ToJson());
        bytes.push_back(PrefsScrambler::Apply(contents.back(), PASSPHRASE));
    }
    ASSERT_GT(bytes[0].size(), 1'000'000U);
    FilePrefsBackend writer(path);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(writer.Write(bytes[0]));
    const auto writeTime = std::chrono::steady_clock::now() - started;

    std::mt19937 random(20240611);
    // Kills spread over about two writes, so they land in every step of one.
    std::uniform_int_distribution<long> delay(
        0, 2 * std::chrono::duration_cast<std::chrono::microseconds>(writeTime).count());
    std::vector<bool> loaded(bytes.size(), false);
    for (int kill = 0; kill < 200; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (std::size_t i = 1;; ++i) {
                writer.Write(bytes[i % 2]);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        const auto read = FilePrefsBackend(path).Read();
        const auto which = std::find(bytes.begin(), bytes.end(), read.Bytes);
        ASSERT_NE(which, bytes.end()) << "kill " << kill << " left " << read.Bytes.size() << " bytes";
        // Equal bytes load alike, so a fresh store loads each of the two once.
        const auto index = static_cast<std::size_t>(which - bytes.begin());
        if (!loaded[index]) {
            PrefsStore reread(std::make_unique<FilePrefsBackend>(path), PASSPHRASE);
            ASSERT_TRUE(reread.Load());
            EXPECT_EQ(reread.ToJson(), contents[index]);
            loaded[index] = true;
        }
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

} // namespace
} // namespace test
