/*
 * Builds the unit card and the item card out of the same parts and connects them to a UI component
 * by filling in its references. CardInSlot makes the nested frames and measures the space inside,
 * AddCard puts the component on the card, and the builders then lay out picture, texts and buy
 * button by fixed offsets from the top left. The description takes whatever height remains above
 * the button. Names, prices and stat values stay unset here; only captions and button labels get
 * their text.
 */
#include "game/Scenes/RunCards.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/ImageDissolve.hpp"

namespace Vesk {
namespace {

constexpr float PAD = 8.0f;
constexpr float LINE = 22.0f;
constexpr float BUY_HEIGHT = 40.0f;
const engine::Color SLOT_BORDER{0.30f, 0.33f, 0.40f, 1.0f};
const engine::Color CARD_BORDER{0.55f, 0.58f, 0.65f, 1.0f};
const engine::Color BUY_BORDER{0.95f, 0.80f, 0.30f, 1.0f};
const engine::Color SLOT_COLOR{0.10f, 0.12f, 0.16f, 1.0f};

// What CardInSlot hands to the rest of the build. Width and Height are the space inside both
// borders, so positions on Body are measured against them and not against the placement.
struct CardFrame
{
    engine::GameObject& Root;
    engine::GameObject& Body;
    engine::ui::CanvasGroup& Content;
    float Width;
    float Height;
};

// The slot stays as a dim outline while its card is hidden, so a sold slot reads as empty.
CardFrame CardInSlot(engine::GameObject& parent, const std::string& name, const HudPlacement& placement)
{
    engine::GameObject& slot = CreateHudPanel(parent, name, placement, SLOT_BORDER);
    slot.GetComponent<engine::ui::Image>()->Tint = SLOT_COLOR;
    engine::GameObject& body = CreateHudPanel(slot, "Card", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}},
                                              CARD_BORDER);
    // CreateHudPanel returns the inner body, and its parent is the bordered frame. The fade group
    // goes on that frame so that the border fades together with the content.
    engine::GameObject& root = *body.GetParent();
    auto& content = root.AddComponent<engine::ui::CanvasGroup>();
    // Slot and card each have a border on both sides, so four border widths come off each
    // dimension: two per frame, times two frames.
    const float border = 2.0f * BattleHudLook::BORDER_WIDTH;
    return {root, body, content, placement.Size.x - 2.0f * border, placement.Size.y - 2.0f * border};
}

engine::ui::Text& Line(engine::GameObject& parent, const std::string& name, float x, float y, float width,
                       float height, float size = BattleHudLook::BODY_FONT_SIZE)
{
    engine::ui::Text& text = CreateHudLabel(parent, name, HudTopLeft(x, y, width, height), size);
    text.Wrap = true;
    return text;
}

// Puts the dissolve effect on the same object as the image it works on; the unit card refers to
// the effect, the item card to the plain image.
UI::ImageDissolve& Picture(engine::GameObject& body, float size)
{
    engine::GameObject& object = engine::GameObject::Create("Picture", &body);
    PlaceHud(object, HudTopLeft(PAD, PAD, size, size));
    auto& image = object.AddComponent<engine::ui::Image>();
    image.RaycastTarget = false;
    auto& dissolve = object.AddComponent<UI::ImageDissolve>();
    dissolve.Image.Reset(&image);
    return dissolve;
}

// A caption key over a number on its own label; returns the box and the number.
engine::ui::Text& Stat(engine::GameObject& body, const std::string& key, float x, float y,
                       engine::Ref<engine::GameObject>& box)
{
    engine::GameObject& object = engine::GameObject::Create(key, &body);
    PlaceHud(object, HudTopLeft(x, y, 70.0f, 48.0f));
    box.Reset(&object);
    CreateHudKeyLabel(object, "Caption", key, 0.0f, 0.0f, 70.0f, BattleHudLook::BODY_FONT_SIZE).Wrap = false;
    return Line(object, "Value", 0.0f, 22.0f, 70.0f, 26.0f, BattleHudLook::NUMBER_FONT_SIZE);
}

struct BuyParts
{
    engine::ui::Button& Button;
    engine::ui::Text& Cost;
    engine::GameObject& Gold;
    engine::GameObject& Bp;
    engine::GameObject& Lp;
    engine::GameObject& Free;
};

// The button along the card's foot: the price, then the currency it is paid in.
BuyParts BuyButton(const CardFrame& card)
{
    // HudTopLeft measures downwards, so the button's top is at Height - 48, which leaves 8 below
    // its height of 40.
    engine::GameObject& body = CreateHudPanel(
        card.Body, "Buy", HudTopLeft(PAD, card.Height - BUY_HEIGHT - PAD, card.Width - 2.0f * PAD, BUY_HEIGHT),
        BUY_BORDER);
    engine::GameObject& frame = *body.GetParent();
    auto& button = frame.AddComponent<engine::ui::Button>();
    const float inner = card.Width - 2.0f * PAD - 2.0f * BattleHudLook::BORDER_WIDTH;
    engine::ui::Text& cost = Line(body, "Cost", PAD, 5.0f, 64.0f, 26.0f, BattleHudLook::NUMBER_FONT_SIZE);
    // The price box ends at x 72 and the currency mark starts at x 80, so right alignment keeps
    // the number next to its mark however short it is.
    cost.Horizontal = engine::text::HorizontalAlignment::Right;
    cost.Wrap = false;
    // The three marks occupy the same spot and start hidden, so no more than one should be shown
    // at a time.
    auto currency = [&body, inner](const std::string& name, const std::string& key) -> engine::GameObject& {
        engine::ui::Text& text =
            CreateHudKeyLabel(body, name, key, PAD + 72.0f, 7.0f, inner - PAD - 80.0f, BattleHudLook::BODY_FONT_SIZE);
        text.Wrap = false;
        text.GetGameObject().SetActive(false);
        return text.GetGameObject();
    };
    engine::GameObject& gold = currency("Gold", "Result_Gold");
    engine::GameObject& bp = currency("Bp", "Hud_BP");
    engine::GameObject& lp = currency("Lp", "Hud_LP");
    engine::ui::Text& free = CreateHudKeyLabel(body, "Free", "Run_Card_Take", PAD, 7.0f, inner - 2.0f * PAD,
                                               BattleHudLook::BODY_FONT_SIZE);
    free.Horizontal = engine::text::HorizontalAlignment::Center;
    free.GetGameObject().SetActive(false);
    return {button, cost, gold, bp, lp, free.GetGameObject()};
}

// Works for either card type because both have a _contentCanvasGroup. The component goes on the
// root, next to that group, and not on the slot.
template <class Card>
Card& AddCard(const CardFrame& card)
{
    auto& component = card.Root.AddComponent<Card>();
    component._contentCanvasGroup.Reset(&card.Content);
    return component;
}

// Both cards name the button, the price and the gold and LP marks alike.
template <class Card>
void AttachBuy(Card& card, const BuyParts& buy)
{
    card.BuyButton.Reset(&buy.Button);
    card._cost.Reset(&buy.Cost);
    card._costIconGold.Reset(&buy.Gold);
    card._costIconLp.Reset(&buy.Lp);
}

} // namespace

UI::RecruitButton& BuildRunUnitCard(engine::GameObject& parent, const std::string& name,
                                    const HudPlacement& placement)
{
    const CardFrame card = CardInSlot(parent, name, placement);
    auto& unit = AddCard<UI::RecruitButton>(card);
    constexpr float portrait = 96.0f;
    unit._image.Reset(&Picture(card.Body, portrait));
    // With a PAD of 8 and a portrait of 96, the text column starts at x 112, the stats at y 112
    // and the description at y 168.
    const float textX = PAD * 2.0f + portrait;
    const float textWidth = card.Width - textX - PAD;
    // Two lines for the name, which long names (many Thai ones) need beside the portrait.
    unit._name.Reset(&Line(card.Body, "Name", textX, PAD, textWidth, 2.0f * LINE));
    // The two-line name ends at y 52, this line starts at 56 and the tier at 82.
    unit._realName.Reset(&Line(card.Body, "RealName", textX, PAD + 2.0f * LINE + 4.0f, textWidth, LINE));
    unit._tier.Reset(&Line(card.Body, "Tier", textX, PAD + 3.0f * LINE + 8.0f, textWidth, LINE));
    const float statY = PAD * 2.0f + portrait;
    unit._hp.Reset(&Stat(card.Body, "Card_Stat_HP", PAD, statY, unit._statHP));
    unit._atk.Reset(&Stat(card.Body, "Card_Stat_Attack", PAD + 76.0f, statY, unit._statATK));
    unit._deployCost.Reset(&Stat(card.Body, "Card_Stat_Cost", PAD + 152.0f, statY, unit._statCost));
    const float descY = statY + 56.0f;
    // The height comes to Height - 224, so the text ends at Height - 56, which is 8 above the
    // button. A card has to be taller than 224 inside its borders to have room for a description.
    unit._desc.Reset(&Line(card.Body, "Description", PAD, descY, card.Width - 2.0f * PAD,
                           card.Height - descY - BUY_HEIGHT - 2.0f * PAD));
    const BuyParts buy = BuyButton(card);
    AttachBuy(unit, buy);
    // AttachBuy covers only what both cards name alike, so the unit's BP mark is wired separately.
    unit._costIconBoon.Reset(&buy.Bp);
    buy.Free.SetActive(false);
    return unit;
}

UI::ItemShopButton& BuildRunItemCard(engine::GameObject& parent, const std::string& name,
                                     const HudPlacement& placement)
{
    const CardFrame card = CardInSlot(parent, name, placement);
    auto& item = AddCard<UI::ItemShopButton>(card);
    constexpr float picture = 72.0f;
    UI::ImageDissolve& image = Picture(card.Body, picture);
    item._image = image.Image;
    const float textX = PAD * 2.0f + picture;
    const float textWidth = card.Width - textX - PAD;
    item._name.Reset(&Line(card.Body, "Name", textX, PAD, textWidth, 2.0f * LINE));
    item._type.Reset(&Line(card.Body, "Type", textX, PAD + 2.0f * LINE + 4.0f, textWidth, LINE));
    const float descY = PAD * 2.0f + picture;
    // The picture is 72 here and there is no stat row, so the description starts at y 88 and gets
    // Height - 144.
    item._desc.Reset(&Line(card.Body, "Description", PAD, descY, card.Width - 2.0f * PAD,
                           card.Height - descY - BUY_HEIGHT - 2.0f * PAD));
    const BuyParts buy = BuyButton(card);
    AttachBuy(item, buy);
    // The free label serves as the item's _treasurePick, which refers to the text component and
    // not to its game object.
    item._treasurePick.Reset(buy.Free.GetComponent<engine::ui::Text>());
    buy.Bp.SetActive(false);
    return item;
}

} // namespace Vesk
