#pragma once

// Brings the hovered (or gamepad-selected) element's canvas to the front and
// highlights its button; one hovered element at a time in the whole process.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PointerHandlers.hpp"

#include <vector>

namespace Vesk::UI {

class UIMouseOverSorting final : public engine::Component,
                                 public engine::ui::PointerEnterHandler,
                                 public engine::ui::PointerExitHandler,
                                 public engine::ui::SelectHandler
{
public:
    int sortingOrderOffset = 1;

    // Forgets the hovered element and resets every one.
    static void ClearAllMouseHoverVisuals();

    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    static bool IsGamepadInUse();
    void ActivateHoverVisual();
    void Raise();
    void ResetVisual();
    void SetHighlighted(bool on);

    static inline std::vector<engine::Ref<UIMouseOverSorting>> _instances;
    static inline engine::Ref<UIMouseOverSorting> _mouseHoveredSorting;

    engine::Ref<engine::ui::Canvas> _targetCanvas;
    int _originalSortingOrder = 0;
    engine::Vector2 _lastPolledMousePos{};
    bool _hasPolledMousePos = false;
};

} // namespace Vesk::UI
