#pragma once

// The item card: a consumable or an equipment with its kind, description and icon,
// and the optional buy, upgrade, purge and sale controls of the screens that list items.
// Texts are localised when the card is set up, not on a change of locale.

#include "engine/core/Ref.hpp"
#include "engine/events/Event.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "game/UI/LocalizeUpdater.hpp"

#include <memory>

namespace engine {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Vesk::Core {
class Item;
}

namespace Vesk::Gameplay {
class AbilityTagManager;
}

namespace Vesk::UI {

class ItemShopButton : public LocalizeUpdater,
                       public engine::ui::PointerEnterHandler,
                       public engine::ui::PointerExitHandler,
                       public engine::ui::PointerDownHandler,
                       public engine::ui::PointerClickHandler
{
public:
    static constexpr float SaleFadeDuration = 0.35f;

    bool IsCodexMode = false;
    engine::Ref<engine::GameObject> UnOwnedStatus;
    engine::Ref<engine::ui::CanvasGroup> _contentCanvasGroup;
    engine::Ref<engine::GameObject> _upgradeFramed;
    engine::Ref<Gameplay::AbilityTagManager> _abilityTagManager;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Text> _name;
    engine::Ref<engine::ui::Text> _type;
    engine::Ref<engine::ui::Text> _desc;
    engine::Ref<engine::ui::Text> _cost;
    engine::Ref<engine::GameObject> _costIconGold;
    engine::Ref<engine::GameObject> _costIconBoon;
    engine::Ref<engine::GameObject> _costIconLp;
    engine::Ref<engine::ui::Text> _treasurePick;
    engine::Ref<engine::ui::Button> BuyButton;
    engine::Ref<engine::ui::Button> UpgradeButton;
    engine::Ref<engine::ui::Button> PurgeButton;
    engine::Ref<engine::ui::Button> SaleButton;
    engine::Event<const std::shared_ptr<Core::Item>&> OnCodexClick;
    engine::Ref<engine::ui::Text> _upgradeCost;
    engine::Ref<engine::GameObject> _upgradeCostIconGold;
    engine::Ref<engine::ui::Text> _PurgeCost;
    engine::Ref<engine::GameObject> _PurgeCostIconBoon;
    engine::Ref<engine::ui::Text> _saleCost;

    // The card keeps the very entry it shows, so a sale removes that entry and no equal one.
    void Setup(const std::shared_ptr<Core::Item>& data, bool ShowWikiStatus);
    const std::shared_ptr<Core::Item>& Data() const { return _data; }
    int SalePrice() const { return _salePrice; }

    void SetupPrice(int price, bool useCoin);
    void SetupUpgradePrice(int price);
    void SetupPurgePrice(int price);
    void SetupSalePrice(int price);

    void Show(bool isInstant, bool withEdge);
    // There is no particle system yet: an animated hide with particles only fades.
    void Hide(bool isInstant, bool withEdge, bool withParticle);
    void SetEdgeSize(bool haveEdge);
    void ResetCanvasGroup();

    void EnableCodexMode();
    void SetImageState(bool enable);
    // Sells the shown item for its sale price, then rebuilds the scene's inventory window.
    void Sale();
    // Open the scene's upgrade or purge confirmation for the shown item.
    void Upgrading();
    void Purging();

    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData&) override {}
    void OnPointerClick(engine::ui::PointerEventData& data) override;

private:
    void FadeContent(float alpha, float duration);
    bool IsObtained() const;

    std::shared_ptr<Core::Item> _data;
    int _salePrice = 0;
};

} // namespace Vesk::UI
