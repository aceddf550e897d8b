#pragma once

// Draws rich text in the world, its box centred on its object. Sizes are in world
// units; the text is laid out with the backend's measurer.

#include "engine/render/RendererComponent.hpp"
#include "engine/text/RichTextBlock.hpp"

namespace engine::render {

class TextRenderer : public RendererComponent
{
public:
    text::RichTextBlock Block;
    Color Tint = Color::White();
    std::string Locale;

    void SetText(std::string text) { Block.SetText(std::move(text)); }
    const std::string& Text() const { return Block.Text(); }
    void Submit(DrawList& list) override;
};

} // namespace engine::render
