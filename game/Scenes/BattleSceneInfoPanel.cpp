/*
 * Builds three stacked sections for a unit, its location and its equipment, and wires their
 * labels, pictures and tag rows into one HoverUnitInfo component. Nothing is filled in here: the
 * sections and tag rows start hidden, and the component holds the references needed to show them.
 * A section is a bordered frame with a body inside; content goes into the body, while the frame is
 * what gets switched on and off. The manager receives the component last, when the references are
 * complete.
 */
#include "game/Scenes/BattleSceneInfoPanel.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LinearLayoutGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/UI/Battle/HoverUnitInfo.hpp"
#include "game/UI/Battle/TerrainInfoDisplay.hpp"
#include "game/UI/Cards/AbilityTag.hpp"
#include "game/UI/Cards/AbilityTagManager.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/ImageDissolve.hpp"
#include "game/UI/LocalizedLabel.hpp"

#include <string>

namespace Vesk {

namespace {

constexpr float WIDTH = 320.0f;
// Leaves 8 units on either side: content placed at x = 8 ends at 312 of 320.
constexpr float INNER = WIDTH - 16.0f;
// Room left at the right edge for the red side's counters.
constexpr float RIGHT_MARGIN = 162.0f;
constexpr float ROW_HEIGHT = 38.0f;

// A rectangle from the parent's top-left corner, y counted downwards.
HudPlacement TopLeft(float x, float y, float width, float height)
{
    return {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {width, height}, {x, -y}};
}

// A section down the right side, starting the given distance from the top.
engine::GameObject& Section(engine::GameObject& root, const std::string& name, float top, float height)
{
    // Anchors and pivot are the top-right corner, so both offsets are negative. The right edge
    // lands 162 units in, 6 clear of a red column that is 150 wide and 6 from the edge.
    const HudPlacement placement{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {WIDTH, height}, {-RIGHT_MARGIN, -top}};
    engine::GameObject& body = CreateHudPanel(root, name, placement, Gameplay::FactionColors::Of(Gameplay::UnitType::None));
    // The frame is hidden, not the body, since hiding the body alone would leave an empty border
    // on screen. Callers that need the switch take the body's parent in the same way.
    body.GetParent()->SetActive(false);
    return body;
}

engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, const HudPlacement& placement,
                        float size = BattleHudLook::BODY_FONT_SIZE)
{
    engine::ui::Text& text = CreateHudLabel(parent, name, placement, size);
    text.Wrap = true;
    return text;
}

// A stack of hidden tag rows; hidden rows take no room.
engine::GameObject& RowStack(engine::GameObject& parent, const std::string& name, const HudPlacement& placement)
{
    engine::GameObject& stack = engine::GameObject::Create(name, &parent);
    PlaceHud(stack, placement);
    // The group places the rows, so their own positions are left at zero and the order of creation
    // is the order down the stack.
    stack.AddComponent<engine::ui::VerticalLayoutGroup>().Spacing = 2.0f;
    return stack;
}

// Gives a hidden row whose text stretches over its full 304 by 38 units. The row is returned
// through its tag component, which already knows its label.
Gameplay::AbilityTag& TagRow(engine::GameObject& stack, const std::string& name)
{
    engine::GameObject& row = engine::GameObject::Create(name, &stack);
    PlaceHud(row, TopLeft(0.0f, 0.0f, INNER, ROW_HEIGHT));
    auto& tag = row.AddComponent<Gameplay::AbilityTag>();
    tag._abilityExplain.Reset(&Label(row, "Text", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {}}));
    row.SetActive(false);
    return tag;
}

// The manager lives on the stack itself and lists its rows from top to bottom. Rows added to the
// same stack afterwards are not in its list, which lets the unit section put other kinds of tag
// below them.
Gameplay::AbilityTagManager& TagManager(engine::GameObject& stack, const std::string& name, int rows)
{
    auto& manager = stack.AddComponent<Gameplay::AbilityTagManager>();
    for (int index = 0; index < rows; ++index) {
        manager.AbilityTags.emplace_back(&TagRow(stack, name + std::to_string(index)));
    }
    return manager;
}

// A caption in the locale's font above a number on its own label.
engine::ui::Text& Stat(engine::GameObject& parent, const std::string& key, float x, float y)
{
    engine::ui::Text& caption = Label(parent, key, TopLeft(x, y, 64.0f, 20.0f));
    auto& localized = caption.GetGameObject().AddComponent<UI::LocalizedLabel>();
    localized.Key = key;
    localized.Label.Reset(&caption);
    // The value label is returned and the caption is not: the caption follows its key, while the
    // caller hands the value to a card. The pair is 44 units high, so stats at y = 76 end at 120,
    // just above the description at 124.
    return Label(parent, key + "Value", TopLeft(x, y + 20.0f, 64.0f, 24.0f), BattleHudLook::NUMBER_FONT_SIZE);
}

void BuildUnitSection(engine::GameObject& root, Gameplay::HoverUnitInfo& info)
{
    engine::GameObject& body = Section(root, "UnitInfoPanel", 40.0f, 360.0f);
    // The frame is stored, so showing the unit brings back border and content together.
    info._unitDisplayPanel.Reset(body.GetParent());
    auto& card = body.AddComponent<UI::RecruitButton>();
    engine::GameObject& portrait = engine::GameObject::Create("Portrait", &body);
    PlaceHud(portrait, TopLeft(8.0f, 8.0f, 64.0f, 64.0f));
    card._image.Reset(&portrait.AddComponent<UI::ImageDissolve>());
    // Needs the line before it: card._image must already refer to the dissolve component before
    // its Image can be set through it.
    card._image->Image.Reset(&portrait.AddComponent<engine::ui::Image>());
    card._name.Reset(&Label(body, "Name", TopLeft(80.0f, 8.0f, 224.0f, 20.0f)));
    card._realName.Reset(&Label(body, "RealName", TopLeft(80.0f, 30.0f, 224.0f, 20.0f)));
    card._tier.Reset(&Label(body, "Tier", TopLeft(80.0f, 52.0f, 224.0f, 20.0f)));
    card._hp.Reset(&Stat(body, "Card_Stat_HP", 8.0f, 76.0f));
    card._atk.Reset(&Stat(body, "Card_Stat_Attack", 80.0f, 76.0f));
    card._deployCost.Reset(&Stat(body, "Card_Stat_Cost", 152.0f, 76.0f));
    card._desc.Reset(&Label(body, "Description", TopLeft(8.0f, 124.0f, INNER, 40.0f)));
    info._currentUnit.Reset(&card);
    // The card and the info component share one description label. This must follow the reset of
    // card._desc, or an empty reference would be copied.
    info._description = card._desc;

    engine::GameObject& rows = RowStack(body, "Rows", TopLeft(8.0f, 168.0f, INNER, 184.0f));
    // Four rows of 38 with three gaps of 2 take 158 of the stack's 184 units.
    info._abiTagManager.Reset(&TagManager(rows, "AbilityTag", 4));
    // The arrays' own sizes set how many rows are made, so a changed size needs no edit here.
    // Debuffs come below the ability tags and side tags below those.
    for (std::size_t index = 0; index < info._debuffs.size(); ++index) {
        info._debuffs[index].Reset(&TagRow(rows, "Debuff" + std::to_string(index)));
    }
    for (std::size_t index = 0; index < info._sideTag.size(); ++index) {
        info._sideTag[index].Reset(&TagRow(rows, "Side" + std::to_string(index)));
    }
}

// The head both small sections share: a picture with a name beside it.
struct SectionHead
{
    // The members are references, so a head can't be empty or pointed elsewhere; it is a
    // short-lived bundle for the builder that asked for it.
    engine::GameObject& Body;
    engine::ui::Image& Picture;
    engine::ui::Text& Name;
};

// Besides returning the head, it fills the caller's section reference with the frame, the object
// to show or hide.
SectionHead SmallSection(engine::GameObject& root, const std::string& name, float top, float height,
                         engine::Ref<engine::GameObject>& section)
{
    engine::GameObject& body = Section(root, name, top, height);
    section.Reset(body.GetParent());
    return {body, CreateHudImage(body, "Picture", TopLeft(8.0f, 8.0f, 48.0f, 48.0f)),
            Label(body, "Name", TopLeft(64.0f, 8.0f, 240.0f, 20.0f))};
}

void BuildTerrainSection(engine::GameObject& root, Gameplay::HoverUnitInfo& info)
{
    // The unit section ends at 40 + 360 = 400 and this one starts at 410; it ends at 550, leaving
    // the same gap of 10 before the equipment at 560. A changed height means moving the sections
    // below.
    SectionHead head = SmallSection(root, "TerrainInfoPanel", 410.0f, 140.0f, info._terrainDisplayPanel);
    auto& display = head.Body.AddComponent<Gameplay::TerrainInfoDisplay>();
    display.Image.Reset(&head.Picture);
    display.Name.Reset(&head.Name);
    display.Desc.Reset(&Label(head.Body, "Desc", TopLeft(64.0f, 30.0f, 240.0f, 40.0f)));
    info._terrainInfoDisplay.Reset(&display);
    engine::GameObject& rows = RowStack(head.Body, "LocationTags", TopLeft(8.0f, 72.0f, INNER, 62.0f));
    info._locationAbiTagManager.Reset(&TagManager(rows, "LocationTag", 2));
}

void BuildEquipmentSection(engine::GameObject& root, Gameplay::HoverUnitInfo& info)
{
    SectionHead head = SmallSection(root, "EquipmentInfoPanel", 560.0f, 156.0f, info._equipmentInfo);
    // The shop's item card is reused to show the equipment, so its fields are wired to this
    // section's labels.
    auto& card = head.Body.AddComponent<UI::ItemShopButton>();
    card._image.Reset(&head.Picture);
    card._name.Reset(&head.Name);
    card._type.Reset(&Label(head.Body, "Type", TopLeft(64.0f, 30.0f, 240.0f, 20.0f)));
    card._desc.Reset(&Label(head.Body, "Description", TopLeft(8.0f, 60.0f, INNER, 40.0f)));
    info._itemShopButton.Reset(&card);
    engine::GameObject& rows = RowStack(head.Body, "ItemTags", TopLeft(8.0f, 102.0f, INNER, 50.0f));
    info._itemAbiTagManager.Reset(&TagManager(rows, "ItemTag", 2));
}

} // namespace

void BuildBattleInfoPanel(engine::GameObject& canvas, Gameplay::ViraDuravoGameManager& manager)
{
    engine::GameObject& root = engine::GameObject::Create("HoverUnitInfo", &canvas);
    // The root covers the canvas, so the sections' top-right anchors mean the screen's corner. It
    // stays active while the sections are hidden.
    engine::ui::RectTransform::Of(root).Stretch();
    auto& info = root.AddComponent<Gameplay::HoverUnitInfo>();
    BuildUnitSection(root, info);
    BuildTerrainSection(root, info);
    BuildEquipmentSection(root, info);
    manager.HoverUnitInfo.Reset(&info);
}

} // namespace Vesk
