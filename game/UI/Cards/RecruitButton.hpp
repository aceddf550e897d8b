#pragma once

// The unit card of every screen that lists units: portrait, names, tier, tag icons,
// stats and sides, with the buy, bless, remove and add-to-deck controls the screens
// switch on. Texts are localised when the card is set up, not on a change of locale.

#include "engine/core/Ref.hpp"
#include "engine/events/Event.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "game/Game/UnitData.hpp"
#include "game/UI/LocalizeUpdater.hpp"

#include <array>
#include <optional>
#include <string>

namespace engine {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Vesk::Gameplay {
class AbilityTagManager;
}

namespace Vesk::UI {

class ImageDissolve;

class RecruitButton : public LocalizeUpdater,
                      public engine::ui::PointerEnterHandler,
                      public engine::ui::PointerExitHandler,
                      public engine::ui::PointerDownHandler,
                      public engine::ui::PointerClickHandler
{
public:
    static constexpr float RemoveFadeDuration = 0.35f;
    static constexpr int SIDE_COUNT = 6;

    bool IsCodexMode = false;
    engine::Ref<engine::ui::CanvasGroup> _contentCanvasGroup;
    engine::Ref<Gameplay::AbilityTagManager> _abilityTagManager;
    engine::Ref<engine::GameObject> _upgradedFrame;
    engine::Ref<ImageDissolve> _imageBase;
    engine::Ref<ImageDissolve> _image;
    engine::Ref<ImageDissolve> _imageFrame;
    engine::Ref<ImageDissolve> _panel;
    engine::Ref<engine::ui::Text> _name;
    engine::Ref<engine::ui::Text> _realName;
    engine::Ref<engine::ui::Text> _tier;
    engine::Ref<engine::ui::Text> _tags;
    engine::Ref<engine::ui::Text> _desc;
    engine::Ref<engine::ui::Text> _hp;
    engine::Ref<engine::ui::Text> _atk;
    engine::Ref<engine::ui::Text> _deployCost;
    engine::Ref<engine::ui::Text> _cost;
    engine::Ref<engine::ui::Text> _enhanceCost;
    engine::Ref<engine::GameObject> _statHP;
    engine::Ref<engine::GameObject> _statATK;
    engine::Ref<engine::GameObject> _statCost;
    engine::Ref<engine::GameObject> UnOwnedStatus;
    engine::Ref<engine::ui::Button> BuyButton;
    engine::Ref<engine::ui::Button> EnhanceButton;
    engine::Ref<engine::ui::Button> RemoveButton;
    engine::Ref<engine::GameObject> _costIconGold;
    engine::Ref<engine::GameObject> _costIconBoon;
    engine::Ref<engine::GameObject> _costIconLp;
    // Indexed by direction; each image's parent is shown and hidden with it.
    std::array<engine::Ref<engine::ui::Image>, SIDE_COUNT> _sides;
    engine::Ref<engine::GameObject> PriceTag;
    engine::Ref<engine::ui::Text> PriceText;
    engine::Ref<engine::GameObject> RemoveText;
    engine::Ref<engine::GameObject> AddToCustomDeckButton;

    engine::Event<const Core::UnitData&> OnCodexClick;
    int CurrentID = 0;
    int EvoToID = 0;
    int EvoCost = 0;
    int DeckIndex = 0;

    void Setup(const Core::UnitData& data, bool showWikiStat, bool hideStatCost);
    const std::optional<Core::UnitData>& Data() const { return _data; }
    bool UnlockState() const { return _unlockState; }
    void SetImageState(bool enable);
    std::string GetUnlockHintText() const;

    void Show(bool isInstant, bool withEdge);
    // There is no particle system yet: an animated hide with particles only fades.
    void Hide(bool isInstant, bool withEdge, bool withParticle);
    void SetEdgeSize(bool haveEdge);
    void ResetCanvasGroup();

    // Currency 0 gold, 1 BP, 2 LP; any other code shows no icon.
    void SetupPrice(int price, int currency);
    void SetupEnhancePrice(int price);
    void AdditionalStat(int hp, int atk);

    void ToggleEnhanceButton(bool show, int index);
    void EnhanceUnit();

    // The gold a unit of the tier sells for in the run, shown on the card and paid by
    // RemoveUnit: half its sale cost at SlaveRansom level 1, all of it at level 2, 0 without.
    static int SalePrice(int tier);
    void SetupSalePrice(bool havePrice);
    void RemoveUnit();

    void EnableCodexMode();
    void DisableAddButtonWhenLock();
    void AddUnitToCustomDeck();

    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData&) override {}
    void OnPointerClick(engine::ui::PointerEventData& data) override;

private:
    void SetSidesShown(bool shown);

    std::optional<Core::UnitData> _data;
    bool _unlockState = true;
    // Dies with the card, so the button never calls a destroyed one.
    engine::Subscription _enhanceSubscription;
};

} // namespace Vesk::UI
