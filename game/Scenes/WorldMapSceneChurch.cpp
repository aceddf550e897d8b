/*
 * Builds the church window, hands its widgets to a ChurchPanel and returns that panel with its
 * frame switched off. A table of buttons drives one loop: an entry with nothing to do is skipped,
 * and the others fill a two-column grid in order and are bound to an action or to the recruit
 * screen. The list of built buttons gives both the next free slot and, with the close button
 * added, the order for navigation. Clicks reach the church and the confession through a Ref that
 * is tested at the moment of the click.
 */
#include "game/Scenes/WorldMapSceneChurch.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/Scenes/WorldMapSceneShops.hpp"
#include "game/Scenes/WorldMapSceneSins.hpp"
#include "game/UI/ButtonClickAction.hpp"
#include "game/UI/Cards/ItemPanel.hpp"
#include "game/UI/Run/Church/ChurchPanel.hpp"
#include "game/UI/Run/RecruitPanel.hpp"
#include "game/UI/Run/Sins/SinPanelManager.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Vesk {
namespace {

constexpr float MARGIN = 24.0f;
constexpr float TOP = 96.0f;
constexpr engine::Vector2 KEEPER_SIZE{240.0f, 380.0f};
// The grid starts right of the keeper: 24 + 240 + 28 = 292. Two columns of 276 with a gap of 24
// then end at 868, inside the window's 900, so a wider keeper or button has only 32 to spare.
constexpr float COLUMN_X = MARGIN + KEEPER_SIZE.x + 28.0f;
constexpr engine::Vector2 BUTTON_SIZE{276.0f, 60.0f};
constexpr float COLUMN_GAP = 24.0f;
constexpr float ROW_GAP = 24.0f;
constexpr float CAPTION_WIDTH = 132.0f;
constexpr engine::Vector2 NUMBER_SIZE{60.0f, 28.0f};
constexpr engine::Vector2 CLOSE_SIZE{170.0f, 48.0f};
// The window of the other node screens.
constexpr engine::Vector2 WINDOW_SIZE{900.0f, 580.0f};
const engine::Color BP_COLOR{0.55f, 0.80f, 1.0f, 1.0f};
const engine::Color THREAT_COLOR{0.95f, 0.45f, 0.40f, 1.0f};
const std::vector<std::string> KEEPER_SPRITES = {"Church/Keeper/Monk", "Church/Keeper/Nun", "Church/Keeper/Sage"};

// One entry of the button table in BuildChurchPanel. An entry is built if it has an action or
// opens the recruits; with neither it is left out.
struct ChurchButton
{
    // Names the button's game object and is also what the loop compares to find the buttons that
    // carry numbers, so a rename must be made in both places.
    const char* Name;
    const char* Key;
    std::function<void()> Action;
    // The recruit screen is bound by the shops' own rule, not by an action.
    bool OpensRecruit = false;
};

// A bordered button at its place in the two-column grid, with its caption on the left; gives its frame.
engine::GameObject& GridButton(engine::GameObject& body, const ChurchButton& button, int slot)
{
    // Slots run left to right, then down. Slot 3 is column 1, row 1: x = 292 + 300 = 592 and y =
    // 96 + 84 = 180.
    const float x = COLUMN_X + static_cast<float>(slot % 2) * (BUTTON_SIZE.x + COLUMN_GAP);
    const float y = TOP + static_cast<float>(slot / 2) * (BUTTON_SIZE.y + ROW_GAP);
    engine::GameObject& panel =
        CreateHudPanel(body, button.Name, HudTopLeft(x, y, BUTTON_SIZE.x, BUTTON_SIZE.y), HudNeutralBorder());
    CreateHudKeyLabel(panel, "Caption", button.Key, 8.0f, (BUTTON_SIZE.y - 26.0f) / 2.0f, CAPTION_WIDTH,
                      BattleHudLook::BODY_FONT_SIZE);
    // The panel helper gives the inner body, and its parent is the bordered frame. The Button goes
    // on the frame, so that the selection can show on the border.
    engine::GameObject& frame = *panel.GetParent();
    frame.AddComponent<engine::ui::Button>();
    ShowSelectionOnBorder(frame);
    return frame;
}

// A price or gain on its own label in a button's right part; column 0 is the nearer to the caption.
engine::ui::Text& ButtonNumber(engine::GameObject& button, const std::string& name, int column,
                               const engine::Color& tint)
{
    // Relies on the frame from GridButton having the panel as its first child; a child put before
    // it would receive the number instead.
    engine::GameObject& panel = *button.Children().front();
    // Column 0 starts at 132 + 12 = 144 and column 1 at 208, which ends at 268 and so stays within
    // the button's width of 276. A third column would not fit.
    const float x = CAPTION_WIDTH + 12.0f + static_cast<float>(column) * (NUMBER_SIZE.x + 4.0f);
    engine::ui::Text& number =
        CreateHudLabel(panel, name, HudTopLeft(x, (BUTTON_SIZE.y - NUMBER_SIZE.y) / 2.0f - 2.0f, NUMBER_SIZE.x,
                                               NUMBER_SIZE.y),
                       BattleHudLook::NUMBER_FONT_SIZE);
    number.Horizontal = engine::text::HorizontalAlignment::Right;
    number.Tint = tint;
    return number;
}

// An action that reaches the screen only while it lives.
std::function<void()> OnChurch(UI::ChurchPanel& church, void (UI::ChurchPanel::*call)())
{
    // The Ref is copied into the returned function, so the function can outlive the church: a
    // later click finds the Ref empty and does nothing.
    const engine::Ref<UI::ChurchPanel> ref(&church);
    return [ref, call] {
        if (ref) {
            (ref.Get()->*call)();
        }
    };
}

} // namespace

UI::ChurchPanel& BuildChurchPanel(engine::GameObject& canvas, UI::RecruitPanel& recruit, const ChurchActions& actions)
{
    engine::GameObject& body = ScreenBody(canvas, "ChurchPanel", "WorldMap_Node_Church", "Church_Hint");
    engine::GameObject& frame = *body.GetParent();
    auto& window = frame.AddComponent<engine::ui::UIWindow>();
    // "Cancel" is the screen's own, for the top navigation group only.
    window.EscapeAction = engine::ui::EscapeKeyAction::DoNothing;
    auto& group = frame.AddComponent<Common::VeskNavigationComp>();
    auto& church = frame.AddComponent<UI::ChurchPanel>();
    church._window = &window;
    church.navigationComp = &group;

    engine::GameObject& keeper = CreateHudPanel(
        body, "Keeper", HudTopLeft(MARGIN, TOP, KEEPER_SIZE.x, KEEPER_SIZE.y), HudNeutralBorder());
    church.ChurchNPC = &CreateHudImage(keeper, "ChurchNPC", HudTopLeft(8.0f, 8.0f, KEEPER_SIZE.x - 20.0f,
                                                                       KEEPER_SIZE.y - 20.0f));
    church.NPCSprites = KEEPER_SPRITES;

    UI::SinPanelManager& confession = BuildSinPanel(canvas, UI::SinPanelType::Confession);
    // Its own navigation group over the church's, so "Cancel" closes the confession first.
    confession._window->GetGameObject().AddComponent<Common::VeskNavigationComp>();
    const engine::Ref<UI::SinPanelManager> confessionRef(&confession);
    // The order here is the order on screen. With all six built, the rows are Pray and Offering,
    // Confession and Recruit, Purge and Bless.
    std::vector<ChurchButton> buttons = {
        {"Pray", "Church_Pray", OnChurch(church, &UI::ChurchPanel::Pray), false},
        {"Offering", "Church_Offering", OnChurch(church, &UI::ChurchPanel::ReduceThreatLevel), false},
        {"Confession", "Church_Confession",
         [confessionRef] {
             if (confessionRef) {
                 confessionRef->OpenSinPanel();
             }
         },
         false},
        {"Recruit", "Church_Recruit", {}, true},
        {"Purge", "Church_Purge", actions.OpenPurge, false},
        {"Bless", "Church_Bless", actions.OpenBlessing, false},
    };
    std::vector<engine::ui::Selectable*> order;
    for (const ChurchButton& button : buttons) {
        // Recruit has no action by design, so its flag has to be tested too, or it would be
        // skipped along with the unset ones.
        if (!button.OpensRecruit && !button.Action) {
            continue;
        }
        // The slot is the count of buttons built so far, not the place in the table, so a skipped
        // entry leaves no hole: without a purge action, Bless takes slot 4 instead of 5.
        engine::GameObject& made = GridButton(body, button, static_cast<int>(order.size()));
        if (button.OpensRecruit) {
            BindRecruitButton(made, recruit);
        } else {
            UI::ButtonClickAction::Bind(made, button.Action);
        }
        // The string_view makes this compare characters; comparing the two char pointers directly
        // would compare addresses.
        if (std::string_view(button.Name) == "Pray") {
            // The price label goes to the panel with no text set here, while the gain beside it is
            // fixed text that the panel gets no reference to.
            church.PrayCost = &ButtonNumber(made, "PrayCost", 0, BattleHudLook::GOLD_COLOR);
            ButtonNumber(made, "BpGain", 1, BP_COLOR).SetText("+1");
        } else if (std::string_view(button.Name) == "Offering") {
            church.OfferingTextCost = &ButtonNumber(made, "OfferingCost", 0, BP_COLOR);
            ButtonNumber(made, "ThreatDrop", 1, THREAT_COLOR).SetText("-1");
        }
        order.push_back(made.GetComponent<engine::ui::Button>());
    }

    // Placed from the window's lower right corner: x = 900 - 24 - 170 = 706 and y = 580 - 24 - 48
    // = 508, below both the grid and the keeper.
    engine::GameObject& close = KeyButton(
        body, "Close", "Church_Close",
        HudTopLeft(WINDOW_SIZE.x - MARGIN - CLOSE_SIZE.x, WINDOW_SIZE.y - MARGIN - CLOSE_SIZE.y, CLOSE_SIZE.x,
                   CLOSE_SIZE.y),
        OnChurch(church, &UI::RunNodeScreen::ClosePanel));
    order.push_back(close.GetComponent<engine::ui::Button>());
    // The 2 must match the column count used in GridButton. Close is added last, so it follows the
    // grid buttons without shifting their places in the order.
    UI::ItemPanel::WireGridNavigation(order, 2);
    // The list cannot be empty here, since Pray has an action and Close is added in any case.
    group.firstSelectButton.Reset(order.front());
    frame.SetActive(false);
    // The confession and the recruit screen open above the church.
    confession.GetGameObject().SetAsLastSibling();
    recruit.GetGameObject().SetAsLastSibling();
    return church;
}

} // namespace Vesk
