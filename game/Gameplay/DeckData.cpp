#include "game/Gameplay/DeckData.hpp"

#include "engine/core/Log.hpp"
#include "game/Game/GameData.hpp"

#include <algorithm>

namespace Vesk::Gameplay {
namespace {

const Core::UnitData* UnitAt(int id)
{
    const auto* data = Core::GameData::Instance();
    return data == nullptr ? nullptr : data->FindUnit(id).get();
}

} // namespace

const std::vector<std::shared_ptr<Core::UnitData>>& DeckData::GetAllUnit()
{
    _unitData.clear();
    if (const auto* data = Core::GameData::Instance()) {
        for (int id : Units) {
            if (auto unit = data->FindUnit(id)) {
                _unitData.push_back(std::move(unit));
            }
        }
    }
    return _unitData;
}

bool DeckData::CountTag(Core::UnitTag tag, int valueRequired) const
{
    const auto count = std::count_if(_unitData.begin(), _unitData.end(), [tag](const auto& unit) {
        return std::find(unit->Tags.begin(), unit->Tags.end(), tag) != unit->Tags.end();
    });
    return count > valueRequired;
}

bool DeckData::HasValidMainUnit() const
{
    return !Units.empty() && UnitAt(Units.front()) != nullptr;
}

std::string DeckData::DeckName() const
{
    return HasValidMainUnit() ? UnitAt(Units.front())->Name : Name;
}

std::optional<std::string> DeckData::DeckProfile() const
{
    if (!HasValidMainUnit()) {
        return std::nullopt;
    }
    const int main = Units.front();
    return Core::GameData::GetSkinPortraitPath(main, Core::GameData::GetSelectedSkinIndex(main));
}

void DeckData::RemoveMainCharacter()
{
    if (!Units.empty()) {
        Units.erase(Units.begin());
    }
}

void DeckData::ClearData()
{
    Units.clear();
}

void DeckData::AddUnit(int uid, bool isSave)
{
    Units.push_back(uid);
    if (isSave) {
        SaveRun("AddUnit");
    }
}

void DeckData::AddUnitAtIndex(int uid, int index, bool isSave)
{
    if (index < 0 || index > static_cast<int>(Units.size())) {
        engine::Log::Warning("AddUnitAtIndex: index " + std::to_string(index) + " is outside the deck of " +
                             std::to_string(Units.size()) + " units; the unit was not added");
        return;
    }
    Units.insert(Units.begin() + index, uid);
    if (isSave) {
        SaveRun("AddUnitAtIndex");
    }
}

void DeckData::RemoveUnit(int uid)
{
    const auto it = std::find(Units.begin(), Units.end(), uid);
    if (it != Units.end()) {
        Units.erase(it);
    }
    SaveRun("RemoveUnit");
}

void DeckData::RemoveAllUnit()
{
    Units.clear();
    SaveRun("RemoveAllUnit");
}

void DeckData::RemoveUnitAtIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(Units.size())) {
        return;
    }
    Units.erase(Units.begin() + index);
    SaveRun("RemoveUnitAtIndex");
}

void DeckData::SaveRun(const char* reason) const
{
    auto* data = Core::GameData::Instance();
    if (data != nullptr && data->HaveSession && &data->CurrentSession.CurrentDeckData == this) {
        data->CurrentSession.Save(reason);
    }
}

} // namespace Vesk::Gameplay
