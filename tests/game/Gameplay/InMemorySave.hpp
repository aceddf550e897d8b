#pragma once

// An in-memory save file for a test's save manager: the manager made while it lives
// writes there, and what a later start of the game would read is read back from it.

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/prefs/PrefsStore.hpp"
#include "engine/prefs/null/NullPrefsBackend.hpp"
#include "game/Common/VeskSaveManager.hpp"

#include <memory>
#include <string_view>

namespace test {

class InMemorySave
{
public:
    InMemorySave()
    {
        Vesk::Common::SaveConfig config;
        config.MakeBackend = [storage = Storage] {
            return std::make_unique<engine::prefs::NullPrefsBackend>(storage);
        };
        Vesk::Common::VeskSaveManager::Configure(std::move(config));
    }
    ~InMemorySave() { Vesk::Common::VeskSaveManager::ResetConfiguration(); }
    InMemorySave(const InMemorySave&) = delete;
    InMemorySave& operator=(const InMemorySave&) = delete;

    static Vesk::Common::VeskSaveManager& AddManager(engine::Scene& scene)
    {
        return scene.CreateObject("VeskSaveManager").AddComponent<Vesk::Common::VeskSaveManager>();
    }

    // A value of the written file as the next start of the game reads it; false when unreadable.
    bool ReadBool(std::string_view key) const
    {
        engine::prefs::PrefsStore store(std::make_unique<engine::prefs::NullPrefsBackend>(Storage),
                                        Vesk::Common::VeskSaveManager::Configuration().Passphrase);
        return store.Load() && store.GetBool(key, false);
    }

    std::shared_ptr<engine::prefs::NullPrefsStorage> Storage =
        std::make_shared<engine::prefs::NullPrefsStorage>();
};

} // namespace test
