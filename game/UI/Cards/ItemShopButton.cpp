/*
 * Shows one item as a card and handles its sale, its upgrade and purge requests and its pointer
 * events. Setup must come first, since it stores the item that the price, sale, tag and codex
 * steps rely on. Sale changes the session, fades the card and then has the ItemPanel rebuild
 * itself, while Upgrading and Purging pass the item to the ModifyEquipmentPanel. Ability tags are
 * filled only when the pointer enters the card.
 */
#include "game/UI/Cards/ItemShopButton.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Cards/AbilityTagManager.hpp"
#include "game/UI/Cards/CardWidgets.hpp"
#include "game/UI/Cards/ItemPanel.hpp"
#include "game/UI/Run/Equipment/ModifyEquipmentPanel.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <algorithm>

namespace Vesk::UI {

namespace {

constexpr float EDGE_SIZE = 4.0f;

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

bool ItemShopButton::IsObtained() const
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr || !_data) {
        return false;
    }
    const bool equipment = dynamic_cast<const Core::Equipment*>(_data.get()) != nullptr;
    // Each kind has its own list of IDs, so a consumable does not count as obtained because an
    // equipment with the same ID is.
    return Contains(equipment ? data->ObtainedEquipmentss() : data->ObtainedConsumables(), _data->ID);
}

void ItemShopButton::Setup(const std::shared_ptr<Core::Item>& data, bool ShowWikiStatus)
{
    _data = data;
    // A null item is stored, but the texts and picture of the previous one stay on the card.
    if (!data) {
        return;
    }
    std::string name = VeskLocalizeManager::Localize(data->Name);
    std::string description = VeskLocalizeManager::Localize(data->Description);
    // Without the flag the marker is left as it was, not hidden.
    if (ShowWikiStatus) {
        CardWidgets::SetShown(UnOwnedStatus, !IsObtained());
    }
    if (const auto* equipment = dynamic_cast<const Core::Equipment*>(data.get())) {
        CardWidgets::SetLabel(_type, VeskLocalizeManager::Localize("Equipment"));
        CardWidgets::SetShown(_upgradeFramed, equipment->Upgraded);
        if (equipment->Upgraded) {
            name += "+";
            // The upgraded text replaces the whole description, so this must come before the curse
            // line is appended or that line would be lost. An upgraded and cursed "Sword" reads
            // "Sword+", with the upgraded text and then the curse in red italics.
            description = VeskLocalizeManager::Localize(equipment->UpgradedDescription);
        }
        if (equipment->Curse != Core::Curse::None) {
            description += "\n<color=red><i>\"" + VeskLocalizeManager::Localize(equipment->CursedDescription) +
                           "\"</i></color>";
        }
    } else {
        CardWidgets::SetLabel(_type, VeskLocalizeManager::Localize("Consumable"));
        // Pool cards serve both kinds: a consumable must not keep an equipment's frame.
        CardWidgets::SetShown(_upgradeFramed, false);
    }
    CardWidgets::SetLabel(_name, name);
    CardWidgets::SetLabel(_desc, description);
    if (_image) {
        _image->Sprite = data->Icon;
    }
    if (_abilityTagManager) {
        _abilityTagManager->GetGameObject().SetActive(false);
    }
}

// A price of 0 means a free pick: the treasure mark appears, and both currency icons and the
// number stay hidden. A price of 50 hides the mark and shows the number with the gold icon if
// useCoin is set, else with the Lp icon.
void ItemShopButton::SetupPrice(int price, bool useCoin)
{
    // Both icons go off first, since a reused card may still show the other currency.
    CardWidgets::SetShown(_costIconGold, false);
    CardWidgets::SetShown(_costIconLp, false);
    CardWidgets::SetLabel(_cost, std::to_string(price));
    const bool free = price == 0;
    if (_treasurePick) {
        _treasurePick->GetGameObject().SetActive(free);
    }
    if (!free) {
        CardWidgets::SetShown(useCoin ? _costIconGold : _costIconLp, true);
    }
    if (_cost) {
        _cost->SetEnabled(!free);
    }
}

void ItemShopButton::SetupUpgradePrice(int price)
{
    CardWidgets::SetShown(_upgradeCostIconGold, true);
    CardWidgets::SetLabel(_upgradeCost, std::to_string(price));
}

void ItemShopButton::SetupPurgePrice(int price)
{
    CardWidgets::SetShown(_PurgeCostIconBoon, true);
    CardWidgets::SetLabel(_PurgeCost, std::to_string(price));
}

void ItemShopButton::SetupSalePrice(int price)
{
    // Kept as a number because Sale pays out this value, so the label and the gold received agree.
    _salePrice = price;
    CardWidgets::SetLabel(_saleCost, std::to_string(price));
}

void ItemShopButton::SetEdgeSize(bool haveEdge)
{
    CardWidgets::SetEdgeSize(GetGameObject(), haveEdge ? EDGE_SIZE : 0.0f);
}

void ItemShopButton::Show(bool isInstant, bool withEdge)
{
    CardWidgets::ShowContent(GetGameObject(), _contentCanvasGroup, withEdge ? EDGE_SIZE : 0.0f, 1.0f, isInstant);
}

void ItemShopButton::Hide(bool isInstant, bool withEdge, bool /*withParticle*/)
{
    CardWidgets::ShowContent(GetGameObject(), _contentCanvasGroup, withEdge ? EDGE_SIZE : 0.0f, 0.0f, isInstant);
}

// A duration of 0 also stops a running fade, so an unfinished hide cannot darken the card
// afterwards.
void ItemShopButton::ResetCanvasGroup()
{
    CardWidgets::Fade(_contentCanvasGroup, 1.0f, 0.0f);
}

void ItemShopButton::EnableCodexMode()
{
    IsCodexMode = true;
    // The list holds the addresses of the members, so each entry is dereferenced once to reach the
    // reference and test it.
    for (auto* button : {&BuyButton, &UpgradeButton, &PurgeButton, &SaleButton}) {
        if (*button) {
            (*button)->GetGameObject().SetActive(false);
        }
    }
}

// Call it after Setup with false, because Setup writes the real name and description again but
// does not touch the tint. Passing true restores only the tint; the texts need another Setup.
void ItemShopButton::SetImageState(bool enable)
{
    if (_image) {
        _image->Tint.g = enable ? 1.0f : 0.0f;
    }
    if (!enable) {
        CardWidgets::SetLabel(_name, "???");
        CardWidgets::SetLabel(_desc, "???");
    }
}

void ItemShopButton::Sale()
{
    auto& engine = engine::Engine::Current();
    if (auto* panel = engine.FindObjectOfType<ItemPanel>()) {
        // Input is locked before anything changes, so a second press during the fade cannot sell
        // again. OpenInventoryPanel unlocks it at the end.
        panel->SetAllSaleButtonsInteractable(false);
        panel->SetInputEnabled(false);
    }
    if (auto* data = Core::GameData::Instance(); data != nullptr && _data) {
        auto& session = data->CurrentSession;
        session.Gold.SetValue(session.Gold.Value() + _salePrice);
        // The very entry this card shows: two equal items in the bag are still two entries.
        const auto entry = std::find(session.Items.begin(), session.Items.end(), _data);
        if (entry != session.Items.end()) {
            session.Items.erase(entry);
        }
        // Saved once, after both the gold and the bag have changed, so the save holds the two
        // together.
        session.Save("Selling Item");
    }
    SetEdgeSize(false);
    CardWidgets::Fade(_contentCanvasGroup, 0.0f, SaleFadeDuration);
    // The panel is rebuilt only after the fade, because reopening resets every card at once.
    // Selling the second of five items then fills cards 0 to 3 and leaves the fifth hidden. The
    // panel is looked up again when the delay ends, so no pointer to it is kept meanwhile.
    engine.Tweens().DelayedCall(
        GetGameObject(), SaleFadeDuration,
        [] {
            if (auto* panel = engine::Engine::Current().FindObjectOfType<ItemPanel>()) {
                panel->OpenInventoryPanel(true);
            }
        },
        engine::Clock::Unscaled);
}

void ItemShopButton::Upgrading()
{
    // The argument lets the search include inactive objects, as this panel may be closed when the
    // button is pressed.
    if (auto* panel = engine::Engine::Current().FindObjectOfType<ModifyEquipmentPanel>(true)) {
        panel->SetupModifyPanel(ModifyType::Upgrade, _data);
    }
}

void ItemShopButton::Purging()
{
    if (auto* panel = engine::Engine::Current().FindObjectOfType<ModifyEquipmentPanel>(true)) {
        panel->SetupModifyPanel(ModifyType::Purge, _data);
    }
}

void ItemShopButton::OnPointerEnter(engine::ui::PointerEventData& /*data*/)
{
    if (_abilityTagManager) {
        // The rows are filled before the block is shown, so the tags of an earlier item do not
        // appear.
        _abilityTagManager->Setup(_data.get());
        _abilityTagManager->GetGameObject().SetActive(true);
    }
}

void ItemShopButton::OnPointerExit(engine::ui::PointerEventData& /*data*/)
{
    if (_abilityTagManager) {
        _abilityTagManager->GetGameObject().SetActive(false);
    }
}

void ItemShopButton::OnPointerClick(engine::ui::PointerEventData& /*data*/)
{
    // Only an obtained item opens its codex entry; outside codex mode a click on the card itself
    // does nothing here.
    if (IsCodexMode && _data && IsObtained()) {
        OnCodexClick.Raise(_data);
    }
}

} // namespace Vesk::UI
