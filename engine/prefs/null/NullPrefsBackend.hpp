#pragma once

// Preferences kept in memory. The storage is shared, so a test can look at the
// bytes a store wrote, hand it bytes to read, or make the next writes fail.

#include "engine/prefs/PrefsBackend.hpp"

#include <vector>

namespace engine::prefs {

struct NullPrefsStorage
{
    std::optional<std::string> Bytes;
    std::optional<PrefsBackend::TimePoint> WriteTime;
    bool FailWrites = false;
    int WriteCount = 0;
    // Bytes moved aside as unreadable, with the name they were kept under.
    std::vector<std::pair<std::string, std::string>> KeptAside;
};

class NullPrefsBackend final : public PrefsBackend
{
public:
    explicit NullPrefsBackend(
        std::shared_ptr<NullPrefsStorage> storage = std::make_shared<NullPrefsStorage>());

    ReadResult Read() override;
    bool Write(std::string_view bytes) override;
    std::optional<TimePoint> LastWriteTime() const override { return _storage->WriteTime; }
    std::optional<std::string> KeepAside(std::string_view suffix) override;
    std::string Describe() const override { return "memory"; }

    const std::shared_ptr<NullPrefsStorage>& Storage() const { return _storage; }

private:
    std::shared_ptr<NullPrefsStorage> _storage;
};

} // namespace engine::prefs
