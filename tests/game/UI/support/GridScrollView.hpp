#pragma once

// The scroll view the grid screens' scroll-follow tests share: a 400-high viewport over a
// 1000-high grid (range 600), whose card k is 100 high with its top 180 k below the
// content's top, so its centre is 950 - 180 k above the content's bottom.

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

#include <string>

namespace test {

struct GridScrollView
{
    static constexpr float CARD_STEP = 180.0f;

    // The object's top edge a distance below its parent's top, centred across.
    static engine::ui::RectTransform& HangFromTop(engine::GameObject& object, engine::Vector2 size,
                                                  float below)
    {
        auto& rect = engine::ui::RectTransform::Of(object);
        rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.5f, 1.0f};
        rect.SizeDelta = size;
        rect.AnchoredPosition = {0.0f, -below};
        return rect;
    }

    static engine::ui::ScrollRect& Make(engine::GameObject& parent, const std::string& name)
    {
        engine::GameObject& root = engine::GameObject::Create(name, &parent);
        engine::ui::RectTransform::Of(root).SizeDelta = {300.0f, 400.0f};
        auto& view = root.AddComponent<engine::ui::ScrollRect>();
        engine::GameObject& viewport = engine::GameObject::Create("Viewport", &root);
        engine::ui::RectTransform::Of(viewport).Stretch();
        engine::GameObject& content = engine::GameObject::Create("Content", &viewport);
        view.Viewport.Reset(&engine::ui::RectTransform::Of(viewport));
        view.Content.Reset(&HangFromTop(content, {300.0f, 1000.0f}, 0.0f));
        return view;
    }

    // Places card k of the grid.
    static void PlaceCard(engine::GameObject& card, int index)
    {
        HangFromTop(card, {100.0f, 100.0f}, CARD_STEP * static_cast<float>(index));
    }
};

} // namespace test
