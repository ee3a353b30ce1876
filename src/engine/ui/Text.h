#pragma once
// A text label drawn inside its rectangle.
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Catalogue.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    /// Shows the text in the player's language: a text with an entry in the
    /// current catalogue shows its translation, anything else as given.
    void SetText(const std::string& text) { text_ = Translate(text); }

    /// Path of a TTF under the asset folder; empty: the back end's default font.
    std::string Font;
    /// Height of the font in canvas units.
    float FontSize = 32.0f;
    TextAlign Alignment = TextAlign::UpperLeft;
    /// Break lines at the rectangle's width.
    bool Wrap = true;

    /// Drawn unrotated in its rectangle's bounding box; inside a mask a label is
    /// drawn when any of it shows (the back end cannot cut glyphs).
    void Emit(const UiDrawArgs& args, std::vector<DrawCommand>& out) const override;

private:
    std::string text_;
};

}  // namespace Engine
