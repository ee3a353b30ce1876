#pragma once
// What a back end draws in one frame, built from the scene by engine/render and
// handed to Platform::Present: passes in order, each a viewport with an
// optional clear and a list of commands in screen pixels (origin top-left, y down).
// Every camera makes one pass (in depth order); screen overlays (the UI canvas)
// make one last pass over the whole screen.
//
// The list is rebuilt every frame into the same storage (no allocation once its
// vectors have grown). Strings are views of text owned by sprites and components:
// use a list within the frame it was built for, never after the scene changed.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

class Camera;
class Context;
class Renderable;

enum class DrawKind : std::uint8_t { Quad, Rect, Text };

/// Where text sits inside its box.
enum class TextAlign : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct DrawCommand {
    DrawKind Kind = DrawKind::Quad;
    /// Multiplies the texture (quads), fills (rects) or colours the glyphs (text);
    /// alpha blends.
    Engine::Color Color{};

    // Quad and Rect.
    Vector2 Center{};       // pixels
    Vector2 Size{};         // pixels, width and height before rotation
    float Rotation = 0.0f;  // degrees clockwise on screen, about the centre

    // Quad.
    std::string_view Texture;  // file path of the PNG
    Rect Source{};             // texture pixels, top-left origin
    bool FlipX = false;
    bool FlipY = false;

    // Text.
    std::string_view Text;   // UTF-8
    std::string_view Font;   // file path of a TTF; empty: the back end's default font
    float PixelSize = 0.0f;  // font size in pixels
    Rect Box{};              // pixels: x, y of the top-left corner, width, height
    TextAlign Align = TextAlign::UpperLeft;
    bool Wrap = true;  // break lines at the box width
    /// Screen pixels per layout unit. Above 0, wrapped lines break where they do at
    /// the layout's own size, so every resolution shows the same lines.
    float LayoutScale = 0.0f;
};

struct DrawPass {
    /// Pixels: x, y of the top-left corner, width, height. Commands are clipped to it.
    Rect Viewport{};
    bool Clear = false;
    Color ClearColor = Color::Black();
    /// The camera of a world pass; nullptr for the overlay pass.
    const Engine::Camera* Camera = nullptr;
    std::vector<DrawCommand> Commands;

    void Add(const DrawCommand& command) { Commands.push_back(command); }
};

/// What a back end drew in its last frame: figures for benchmarks and --stats.
struct DrawStats {
    long long DrawCalls = 0;
    /// Destination pixels covered by every call, clears included.
    double PixelsWritten = 0.0;
    /// Pixels of the target the frame was drawn into.
    double ScreenPixels = 0.0;
    /// Bytes of the textures the renderer holds (decoded pictures, text, canvas).
    std::size_t TextureBytes = 0;
    /// Bytes of the copies kept of pictures drawn scaled or turned (the software
    /// renderer's), beside TextureBytes.
    std::size_t CopyBytes = 0;
    /// Pictures read from disk while drawing the frame (not loaded ahead): each one
    /// is a hitch.
    int PicturesLoaded = 0;
    /// Screens of pixels written per frame.
    double Overdraw() const { return ScreenPixels > 0.0 ? PixelsWritten / ScreenPixels : 0.0; }
};

class DrawList {
public:
    /// Screen size the list was built for, in pixels.
    Vector2 ScreenSize() const { return screenSize_; }
    /// Build index of the scene the list shows (-1: none): a back end frees what
    /// only the scene before it drew.
    int Scene() const { return scene_; }
    void SetScene(int scene) { scene_ = scene; }
    /// Texture files a scene waiting to take over will draw (-1: none waits), for the
    /// back end to load ahead while the current scene shows little.
    std::span<const std::string* const> Upcoming() const { return upcoming_; }
    int UpcomingScene() const { return upcomingScene_; }
    void SetUpcoming(std::span<const std::string* const> files, int scene) {
        upcoming_ = files;
        upcomingScene_ = scene;
    }
    std::span<const DrawPass> Passes() const { return {passes_.data(), passCount_}; }
    /// Total commands over every pass.
    std::size_t CommandCount() const;

    /// Empties the list, keeping its storage.
    void Reset(Vector2 screenSize);
    /// A new pass at the end, reusing an old pass's storage.
    DrawPass& AddPass();
    /// The folder the textures and fonts of the commands are relative to.
    const std::string& AssetRoot() const { return assetRoot_; }
    void SetAssetRoot(const std::string& root) { assetRoot_ = root; }

private:
    // The builder (engine/render) keeps its scratch here.
    friend void BuildDrawList(Context& context, Vector2 screenPixels, DrawList& list);

    struct SortEntry {
        int OuterOrder = 0;
        std::uint64_t OuterSequence = 0;
        int InnerOrder = 0;
        std::uint64_t Sequence = 0;
        const Engine::Renderable* Renderable = nullptr;
    };

    Vector2 screenSize_{};
    int scene_ = -1;
    std::span<const std::string* const> upcoming_;
    int upcomingScene_ = -1;
    std::string assetRoot_;
    std::vector<DrawPass> passes_;
    std::size_t passCount_ = 0;
    // Scratch of the builder, kept so steady frames do not allocate.
    std::vector<SortEntry> world_;
    std::vector<SortEntry> overlays_;
    std::vector<const Camera*> cameras_;
};

}  // namespace Engine
