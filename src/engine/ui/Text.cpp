/*
 * Turns a label into at most one text draw command, with its box and font size converted from
 * canvas units to screen pixels. Line breaking and alignment are passed on as settings and not
 * worked out here.
 */
#include "engine/ui/Text.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Text::Emit(const UiDrawArgs& args, std::vector<DrawCommand>& out) const {
    if (args.Canvas == nullptr || text_.empty()) return;
    const Color color = DrawColor(args.Alpha);
    if (color.a <= 0.0f) return;
    const Rect box = GetRectTransform().CanvasRect();
    if (args.Clipped) {
        const Rect& c = args.Clip;
        // Strict comparisons: a box that merely touches the clip edge is still drawn.
        if (box.x > c.x + c.width || box.x + box.width < c.x || box.y > c.y + c.height ||
            box.y + box.height < c.y) {
            return;
        }
    }
    const Canvas& canvas = *args.Canvas;
    const float scale = args.Scale;
    const Vector2 topLeft = args.ToScreen({box.x, box.y + box.height});
    const Vector3 lossy = GetTransform().LossyScale();
    const Vector3 rootScale = canvas.GetTransform().LossyScale();
    // Dividing by the canvas's own scale leaves the scaling between canvas and label. Label 3 over
    // canvas 2 gives 1.5, so a 32-unit font at draw scale 2 becomes 96 pixels.
    const float fontScale = rootScale.y != 0.0f ? lossy.y / rootScale.y : lossy.y;
    DrawCommand cmd;
    cmd.Kind = DrawKind::Text;
    cmd.Color = color;
    cmd.Text = text_;
    cmd.Font = Font;
    cmd.PixelSize = FontSize * fontScale * scale;
    if (cmd.PixelSize <= 0.0f) return;
    cmd.Box = {topLeft.x, topLeft.y, box.width * scale, box.height * scale};
    cmd.Align = Alignment;
    cmd.Wrap = Wrap;
    cmd.LayoutScale = scale;
    out.push_back(cmd);
}

}  // namespace Engine
