#include "engine/ui/Text.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Text::Emit(const UiDrawArgs& args, std::vector<DrawCommand>& out) const {
    if (args.canvas == nullptr || text_.empty()) return;
    const Color color = DrawColor(args.alpha);
    if (color.a <= 0.0f) return;
    const Rect box = GetRectTransform().CanvasRect();
    if (args.clipped) {
        const Rect& c = args.clip;
        if (box.x > c.x + c.width || box.x + box.width < c.x || box.y > c.y + c.height ||
            box.y + box.height < c.y) {
            return;
        }
    }
    const Canvas& canvas = *args.canvas;
    const float scale = args.scale;
    const Vector2 topLeft = args.ToScreen({box.x, box.y + box.height});
    const Vector3 lossy = GetTransform().LossyScale();
    const Vector3 rootScale = canvas.GetTransform().LossyScale();
    const float fontScale = rootScale.y != 0.0f ? lossy.y / rootScale.y : lossy.y;
    DrawCommand cmd;
    cmd.kind = DrawKind::Text;
    cmd.color = color;
    cmd.text = text_;
    cmd.font = Font;
    cmd.pixelSize = FontSize * fontScale * scale;
    if (cmd.pixelSize <= 0.0f) return;
    cmd.box = {topLeft.x, topLeft.y, box.width * scale, box.height * scale};
    cmd.align = Alignment;
    cmd.wrap = Wrap;
    out.push_back(cmd);
}

}  // namespace Engine
