#include "game/UI/LocalizeUpdater.hpp"

#include "game/Game/GameData.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace Vesk::UI {

void LocalizeUpdater::OnEnable()
{
    const auto* data = Core::GameData::Instance();
    auto* manager = VeskLocalizeManager::Instance();
    if (data == nullptr || data->isDebugMode || manager == nullptr || _subscription.IsActive()) {
        return;
    }
    _subscription = manager->OnTableChange.Subscribe([this] { OnLocalizationChange(); });
}

void LocalizeUpdater::OnDisable()
{
    _subscription = {};
}

void LocalizeUpdater::OnDestroy()
{
    _subscription = {};
}

} // namespace Vesk::UI
