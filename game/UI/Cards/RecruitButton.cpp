#include "game/UI/Cards/RecruitButton.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Cards/AbilityTagManager.hpp"
#include "game/UI/Cards/CardWidgets.hpp"
#include "game/UI/CustomUnitManager.hpp"
#include "game/UI/ImageDissolve.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <algorithm>

namespace Vesk::UI {

namespace {

constexpr float EDGE_SIZE = 12.0f;

bool IsObtained(int unitId)
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return false;
    }
    const auto& obtained = data->ObtainedUnitIds();
    return std::find(obtained.begin(), obtained.end(), unitId) != obtained.end();
}

} // namespace

void RecruitButton::Setup(const Core::UnitData& data, bool showWikiStat, bool hideStatCost)
{
    _data = data;
    _unlockState = true;
    CardWidgets::SetShown(UnOwnedStatus, showWikiStat && !IsObtained(data.ID));
    CardWidgets::SetLabel(_name, data.Name);
    CardWidgets::SetLabel(_realName, data.RealName);
    const int tier = static_cast<int>(data.tier);
    const std::string tierName(Core::UNIT_TIER_NAMES[static_cast<std::size_t>(std::clamp(tier, 1, 5) - 1)]);
    CardWidgets::SetLabel(_tier, tierName);
    for (const auto* box : {&_statHP, &_statATK, &_statCost}) {
        CardWidgets::SetShown(*box, !hideStatCost);
    }
    // A unit with no blessed form is itself the blessed form, one cheaper to deploy.
    const bool blessed = data.EvoToID == 0;
    CardWidgets::SetShown(_upgradedFrame, blessed);
    CardWidgets::SetLabel(_deployCost, std::to_string(blessed ? tier - 1 : tier));
    if (_image && _image->Image) {
        CardWidgets::UsePortraitMaterial(*_image->Image);
        _image->Image->Sprite =
            Core::GameData::GetSkinPortraitPath(data.ID, Core::GameData::GetSelectedSkinIndex(data.ID));
    }
    std::string tags;
    for (Core::UnitTag tag : data.Tags) {
        if (tag != Core::UnitTag::None) {
            tags += "<sprite name=\"Tag_" +
                    std::string(Core::UNIT_TAG_NAMES[static_cast<std::size_t>(tag)]) + "\" tint=1>";
        }
    }
    CardWidgets::SetLabel(_tags, tags);
    CurrentID = data.ID;
    EvoToID = data.EvoToID;
    // A blessed form keeps its base form's tier, which is what the blessing charges.
    EvoCost = tier;
    SetupEnhancePrice(EvoCost);
    CardWidgets::SetLabel(_hp, std::to_string(data.HP));
    CardWidgets::SetLabel(_atk, std::to_string(data.Attack));
    for (int index = 0; index < SIDE_COUNT; ++index) {
        const auto side = index < static_cast<int>(data.Side.size()) ? data.Side[static_cast<std::size_t>(index)]
                                                                     : Gameplay::SideType::None;
        engine::ui::Image* image = _sides[static_cast<std::size_t>(index)].Get();
        if (image == nullptr) {
            continue;
        }
        const bool shown = side != Gameplay::SideType::None;
        if (shown) {
            image->Sprite = "Gameplay/Icons/" + std::string(Gameplay::SIDE_TYPE_NAMES[static_cast<std::size_t>(side)]);
        }
        image->SetEnabled(shown);
        if (engine::GameObject* parent = image->GetGameObject().GetParent()) {
            parent->SetActive(shown);
        }
    }
    CardWidgets::SetLabel(_name, VeskLocalizeManager::Localize(data.Name));
    CardWidgets::SetLabel(_realName, VeskLocalizeManager::Localize(data.RealName));
    CardWidgets::SetLabel(_desc, VeskLocalizeManager::Localize(data.Description));
    CardWidgets::SetLabel(_tier, VeskLocalizeManager::Localize("Card_Tier_" + tierName));
    if (_abilityTagManager) {
        _abilityTagManager->GetGameObject().SetActive(false);
    }
}

void RecruitButton::SetImageState(bool enable)
{
    _unlockState = enable;
    if (_image && _image->Image) {
        // The portrait's shader reads the green channel: 1 lit, 0 a silhouette.
        CardWidgets::UsePortraitMaterial(*_image->Image);
        _image->Image->Tint.g = enable ? 1.0f : 0.0f;
    }
    if (enable) {
        return;
    }
    CardWidgets::SetLabel(_name, "???");
    CardWidgets::SetLabel(_realName, "???");
    CardWidgets::SetLabel(_desc, GetUnlockHintText());
    CardWidgets::SetLabel(_tags, "");
    for (const auto* box : {&_statHP, &_statATK, &_statCost}) {
        CardWidgets::SetShown(*box, false);
    }
    SetSidesShown(false);
}

std::string RecruitButton::GetUnlockHintText() const
{
    if (!_data) {
        return "???";
    }
    const int condition = _data->UnitCondition;
    if (condition >= 0) {
        return VeskLocalizeManager::Localize("Codex_UnlockCondition_" + std::to_string(condition));
    }
    if (condition == -3) {
        return VeskLocalizeManager::Localize("CharacterSelection_MC3_UnlockCondition");
    }
    if (condition == -2) {
        return VeskLocalizeManager::Localize("CharacterSelection_MC2_UnlockCondition");
    }
    return "???";
}

void RecruitButton::SetSidesShown(bool shown)
{
    for (const auto& side : _sides) {
        if (!side) {
            continue;
        }
        side->SetEnabled(shown);
        if (engine::GameObject* parent = side->GetGameObject().GetParent()) {
            parent->SetActive(shown);
        }
    }
}

void RecruitButton::Show(bool isInstant, bool withEdge)
{
    CardWidgets::ShowContent(GetGameObject(), _contentCanvasGroup, withEdge ? EDGE_SIZE : 0.0f, 1.0f, isInstant);
}

void RecruitButton::Hide(bool isInstant, bool withEdge, bool /*withParticle*/)
{
    CardWidgets::ShowContent(GetGameObject(), _contentCanvasGroup, withEdge ? EDGE_SIZE : 0.0f, 0.0f, isInstant);
}

void RecruitButton::SetEdgeSize(bool haveEdge)
{
    CardWidgets::SetEdgeSize(GetGameObject(), haveEdge ? EDGE_SIZE : 0.0f);
}

void RecruitButton::ResetCanvasGroup()
{
    CardWidgets::Fade(_contentCanvasGroup, 1.0f, 0.0f);
}

void RecruitButton::SetupPrice(int price, int currency)
{
    CardWidgets::SetShown(_costIconGold, currency == 0);
    CardWidgets::SetShown(_costIconBoon, currency == 1);
    CardWidgets::SetShown(_costIconLp, currency == 2);
    CardWidgets::SetLabel(_cost, std::to_string(price));
}

void RecruitButton::SetupEnhancePrice(int price)
{
    CardWidgets::SetLabel(_enhanceCost, std::to_string(price));
}

void RecruitButton::AdditionalStat(int hp, int atk)
{
    if (_data) {
        CardWidgets::SetLabel(_hp, std::to_string(_data->HP + hp));
        CardWidgets::SetLabel(_atk, std::to_string(_data->Attack + atk));
    }
}

void RecruitButton::ToggleEnhanceButton(bool show, int index)
{
    DeckIndex = index;
    if (!EnhanceButton) {
        return;
    }
    EnhanceButton->GetGameObject().SetActive(show);
    // Bound once: a card toggled again must not bless twice per click.
    if (!_enhanceSubscription.IsActive()) {
        _enhanceSubscription = EnhanceButton->Clicked.Subscribe([this] { EnhanceUnit(); });
    }
}

void RecruitButton::EnhanceUnit()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    data->CurrentSession.CurrentBlessingID = CurrentID;
    data->CurrentSession.CurrentBlessedID = EvoToID;
    data->CurrentSession.CurrentBlessingDeckID = DeckIndex;
}

int RecruitButton::SalePrice(int tier)
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return 0;
    }
    // Half the sale cost at level 1, all of it at level 2.
    switch (data->CurrentSession.GetSinLevel(Gameplay::SinAbility::SlaveRansom)) {
    case 1:
        return data->ReturnSaleCost(tier) / 2;
    case 2:
        return data->ReturnSaleCost(tier);
    default:
        return 0;
    }
}

void RecruitButton::SetupSalePrice(bool havePrice)
{
    CardWidgets::SetShown(PriceTag, havePrice);
    if (PriceText) {
        PriceText->GetGameObject().SetActive(havePrice);
        if (havePrice && _data) {
            PriceText->SetText(std::to_string(SalePrice(static_cast<int>(_data->tier))));
        }
    }
    CardWidgets::SetShown(RemoveText, !havePrice);
}

void RecruitButton::RemoveUnit()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr || !_data) {
        return;
    }
    data->CurrentSession.Gold.SetValue(data->CurrentSession.Gold.Value() + SalePrice(static_cast<int>(_data->tier)));
    Core::GameData::RecordAchievement("7");
    data->CurrentSession.CurrentDeckData.RemoveUnitAtIndex(DeckIndex);
    // The card stays where it is, invisible; the squad window rebuilds itself afterwards.
    SetEdgeSize(false);
    CardWidgets::Fade(_contentCanvasGroup, 0.0f, RemoveFadeDuration);
}

void RecruitButton::EnableCodexMode()
{
    IsCodexMode = true;
    for (auto* button : {&BuyButton, &EnhanceButton, &RemoveButton}) {
        if (*button) {
            (*button)->GetGameObject().SetActive(false);
        }
    }
    CardWidgets::SetShown(AddToCustomDeckButton, false);
}

void RecruitButton::DisableAddButtonWhenLock()
{
    CardWidgets::SetShown(AddToCustomDeckButton, false);
}

void RecruitButton::AddUnitToCustomDeck()
{
    auto* editor = engine::Engine::Current().FindObjectOfType<CustomUnitManager>();
    if (editor != nullptr && _data) {
        editor->AddUnit(_data->ID);
    }
}

void RecruitButton::OnPointerEnter(engine::ui::PointerEventData& /*data*/)
{
    if (!_data || !_unlockState || !_abilityTagManager) {
        return;
    }
    _abilityTagManager->Setup(_data->Effect.value_or(Gameplay::EffectData{}), false);
    _abilityTagManager->GetGameObject().SetActive(true);
}

void RecruitButton::OnPointerExit(engine::ui::PointerEventData& /*data*/)
{
    if (_abilityTagManager) {
        _abilityTagManager->GetGameObject().SetActive(false);
    }
}

void RecruitButton::OnPointerClick(engine::ui::PointerEventData& /*data*/)
{
    if (IsCodexMode && _data && IsObtained(_data->ID)) {
        OnCodexClick.Raise(*_data);
    }
}

} // namespace Vesk::UI
