#include "game/Gameplay/NetworkUnitRegistrar.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/NetworkView.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

void NetworkUnitRegistrar::Awake()
{
    auto* unit = GetGameObject().GetComponent<TileUnit>();
    const auto* view = GetGameObject().GetComponent<engine::net::NetworkView>();
    auto* manager = Manager.Get();
    const auto* data = Core::GameData::Instance();
    if (unit == nullptr || view == nullptr || manager == nullptr || data == nullptr) {
        engine::Log::Error("[SpawnUnit] A network unit needs a unit, a view, a battle and game data");
        return;
    }
    const auto& values = view->InstantiationData();
    const bool wellFormed = values.size() == 3 && values[0].is_number_integer() &&
                            values[1].is_number_integer() && values[2].is_number_integer();
    const int id = wellFormed ? values[0].get<int>() : -1;
    const int faction = wellFormed ? values[1].get<int>() : 0;
    const auto definition = wellFormed ? data->FindUnit(id) : nullptr;
    if (definition == nullptr || faction < 1 || faction > 3) {
        engine::Log::Error("[SpawnUnit] Network unit " + std::to_string(view->GetViewID()) +
                           " carries values that name no unit; it stays out of the battle");
        return;
    }
    const int owner = values[2].get<int>();
    unit->OwnerActorNumber = owner;
    unit->NetUnitType = static_cast<UnitType>(faction);
    if (auto* board = manager->GetTerrainManager()) {
        unit->Setup(*manager, *board);
    }
    unit->CreateUnit(*definition, static_cast<UnitType>(faction), false);
    manager->RegisterUnit(*unit, owner);
}

} // namespace Vesk::Gameplay
