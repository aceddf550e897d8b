#include "engine/prefs/null/NullPrefsBackend.hpp"

#include "engine/core/Log.hpp"

namespace engine::prefs {

NullPrefsBackend::NullPrefsBackend(std::shared_ptr<NullPrefsStorage> storage) : _storage(std::move(storage))
{}

PrefsBackend::ReadResult NullPrefsBackend::Read()
{
    if (!_storage->Bytes) {
        return {ReadStatus::Missing, {}, {}};
    }
    return {ReadStatus::Found, *_storage->Bytes, {}};
}

bool NullPrefsBackend::Write(std::string_view bytes)
{
    if (_storage->FailWrites) {
        Log::Error("Save file could not be written: memory");
        return false;
    }
    _storage->Bytes = std::string(bytes);
    _storage->WriteTime = std::chrono::system_clock::now();
    ++_storage->WriteCount;
    return true;
}

std::optional<std::string> NullPrefsBackend::KeepAside(std::string_view suffix)
{
    if (!_storage->Bytes) {
        return std::nullopt;
    }
    std::string name = "memory" + std::string(suffix);
    _storage->KeptAside.emplace_back(name, *_storage->Bytes);
    _storage->Bytes.reset();
    _storage->WriteTime.reset();
    return name;
}

} // namespace engine::prefs
