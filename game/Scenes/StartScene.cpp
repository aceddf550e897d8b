#include "game/Scenes/StartScene.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Scenes/GameDataSceneValues.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace Vesk {

void BuildStartScene(engine::Scene& scene)
{
    // The long-lived services, in waking order: every later one reads the save file.
    scene.CreateObject("VeskSaveManager").AddComponent<Common::VeskSaveManager>();
    auto& data = scene.CreateObject("GameData").AddComponent<Core::GameData>();
    GameDataSceneValues::Apply(data, engine::Engine::Current().GetResources());
    auto& localize = scene.CreateObject("VeskLocalizeManager").AddComponent<UI::VeskLocalizeManager>();
    localize.mainFontAsset = engine::l10n::FontAsset{"Main", "Fonts/Main", {}};
    localize.desFontAsset = engine::l10n::FontAsset{"Description", "Fonts/Description", {}};
    localize.fallbackFontAsset = {{"en", "Fonts/Latin"}, {"th", "Fonts/Thai"}};
    localize.fallbackDesFontAsset = {{"en", "Fonts/Latin"}, {"th", "Fonts/Thai"}};
    scene.CreateObject("VeskInputManager").AddComponent<Common::VeskInputManager>();
    scene.CreateObject("StartScreen");
}

} // namespace Vesk
