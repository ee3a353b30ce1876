#pragma once
// Internals of the SDL back end: draws a DrawList with an SDL_Renderer, with the
// textures and text it needs cached. Steady frames find everything in the caches
// and allocate nothing.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl/SdlCallLog.h"
#include "engine/backends/sdl/SdlPictures_local.h"
#include "engine/base/PictureOpacity.h"
#include "engine/platform/DrawList.h"

namespace Engine {

/// `text` with its lines broken at spaces so that none measures wider than `width`
/// (a word wider than that keeps a line of its own); its own line breaks stay.
std::string BreakLines(std::string_view text, int width, const std::function<int(std::string_view)>& measure);

class SdlDrawer {
public:
    explicit SdlDrawer(SDL_Renderer* renderer);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    /// Draws every pass into the current render target. `assetRoot` is where a
    /// default font under fonts/ is looked for.
    void Draw(const DrawList& list, const std::string& assetRoot);

    /// The size `text` takes when drawn at `pixelSize` and broken into lines of at
    /// most `wrapWidth` (0: only at its own line breaks), as Draw breaks them: the
    /// widest line (a word wider than the width keeps a line of its own) and the
    /// lines' height. (0, 0) without a font.
    Vector2 MeasureText(std::string_view text, std::string_view font, const std::string& assetRoot,
                        int pixelSize, int wrapWidth);

    /// Text textures kept at most; the least recently drawn goes first.
    static constexpr std::size_t kTextCacheSize = 256;
    static constexpr std::size_t kFontCacheSize = 16;
    std::size_t TextCacheCount() const { return texts_.size(); }

    /// Whether pictures that are mostly clear are drawn as the parts that show
    /// (on by default, where the renderer joins parts seamlessly; off draws each
    /// as its content box, to compare).
    void SetCovers(bool on) { covers_ = on; }

    /// Writes the SDL calls of every Draw into `log` (cleared first) while set;
    /// nullptr stops.
    void SetCallLog(SdlCallLog* log) { log_ = log; }

    /// Calls made and pixels covered by the last Draw.
    long long DrawCalls() const { return drawCalls_; }
    double PixelsWritten() const { return pixels_; }
    /// Milliseconds a frame may spend loading the pictures of a scene waiting to take
    /// over (at least one picture a frame goes).
    static constexpr double kLoadAheadMs = 6.0;
    /// Pictures loaded ahead stop once the textures held reach this many bytes. Above
    /// what the largest scene holds once on show (the gallery, near 100 MB): a lower
    /// cap saves nothing at the peak and moves the rest into the scene's first frame.
    static constexpr std::size_t kLoadAheadBytes = 128u << 20;
    /// Pictures the shown scene asked for and has not drawn are loaded behind its
    /// frames while the textures held stay below this many bytes: the game scene's
    /// cut-scene frames and animations fit (about 77 MB in all); more would hold
    /// pictures a scene shows only on demand (every outfit's animations on the title).
    static constexpr std::size_t kAskedBytes = 80u << 20;
    /// Frames a scene has to draw a picture loaded ahead for it before it is freed
    /// (it loads again when drawn later, as any picture does).
    static constexpr std::uint64_t kAheadGraceFrames = 120;

    /// Pictures the last Draw read from disk to draw them.
    int PicturesLoaded() const { return picturesLoaded_; }
    /// Whether the pictures of `scene`, waiting to take over, are all loaded (or the
    /// cap stopped loading ahead), as of the last Draw.
    bool LoadedAhead(int scene) const { return aheadScene_ == scene && aheadDone_; }

    /// Bytes of the pictures and text textures held.
    std::size_t TextureBytes() const { return textureBytes_; }
    /// Bytes of the copies of pictures drawn scaled or turned.
    std::size_t CopyBytes() const { return turnedBytes_; }
    /// Turned or flipped pictures kept drawn as they are on the software renderer, and
    /// the bytes they hold at most.
    static constexpr std::size_t kTurnedSlots = 256;
    static constexpr std::size_t kTurnedBytes = 48u << 20;

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct TextEntry {
        std::uint64_t Hash = 0;
        std::string Text;
        std::string Font;
        int Size = 0;
        int Wrap = 0;                    // wrap width in pixels, 0 for none
        int Layout = -1;                 // layout font size and width the lines broke at; -1 none
        int Align = 0;                   // 0 left, 1 centre, 2 right: lines of wrapped text
        SDL_Texture* Texture = nullptr;  // nullptr: nothing to draw (blank text)
        int width = 0;
        int height = 0;
        std::uint64_t LastUsed = 0;
    };
    struct FontEntry {
        std::string Path;
        int Size = 0;
        TTF_Font* Font = nullptr;
        std::uint64_t LastUsed = 0;
    };

    struct TextureEntry {
        SDL_Texture* Texture = nullptr;  // nullptr: the file could not be read
        int width = 0;
        int height = 0;
        SDL_Rect Content{};  // texels that are not wholly transparent
        SDL_Rect Solid{};    // a rectangle of wholly opaque texels; empty when there is none
        // Texel rectangles that hold every texel that shows, for a picture whose
        // content box is mostly clear (a ring, a disc); empty: draw the box whole.
        std::vector<SDL_Rect> Cover;
        std::uint64_t LastUsed = 0;
        int KeepFor = -1;    // loaded ahead for that scene: kept when it takes over
        bool Ahead = false;  // kept so, and not drawn yet by the scene
    };
    // A picture turned (or flipped) on the software renderer, drawn once into a
    // texture of its own while it keeps its angle: an egg at rest is then copied
    // rather than scaled and turned again every frame.
    struct Turned {
        SDL_Texture* Source = nullptr;
        SDL_Rect Part{};
        // Size, pivot (sixteenths of a pixel) and angle (quarter degrees) as drawn:
        // near enough that the copy cannot be told from the quad drawn afresh.
        int Width = 0, Height = 0, PivotX = 0, PivotY = 0, Angle = 0;
        int Flip = 0;
        SDL_Texture* Texture = nullptr;  // nullptr: seen, not made yet
        SDL_Rect Box{};                  // Texture's place from the quad's whole-pixel corner
        std::uint64_t LastSeen = 0;
        SDL_FRect Within{};   // where the picture was drawn into Texture
        bool Opaque = false;  // Texture has no alpha
    };
    struct Occluder {
        SDL_Rect Rect;
        std::size_t Index;  // the command that covers it
    };

    // The picture to draw, read from disk (and counted) when not loaded yet.
    TextureEntry* Texture(std::string_view path);
    TextureEntry* Load(std::string_view path);
    // Makes the texture of a decoded picture (or notes it missing) and caches it.
    TextureEntry* Keep(const DecodedPicture& picture);
    // Screen pixels a quad surely covers opaquely (empty when none).
    SDL_Rect SolidArea(const DrawCommand& c) const;
    bool Hidden(const SDL_Rect& bounds, std::size_t from) const;
    void FlushBatch();
    // Draws a turned or flipped quad from its kept copy, made on the second frame in
    // a row it is drawn the same; false when it is to be drawn as usual.
    bool DrawTurned(const DrawCommand& c, const TextureEntry& t, const SDL_Rect& part, const SDL_FRect& dst,
                    SDL_Color color);
    void FreeTurned(bool all);
    // Copies rather than blends the next draw of `texels` of `t` where they are all
    // opaque and drawn whole (the caller sets blending back after the draw).
    // True when it does so.
    bool CopyOpaque(const TextureEntry& t, const SDL_Rect& texels, Uint8 alpha);
    void FreeUnused();
    // Frees what was loaded ahead for the scene and not drawn in its first frames.
    void FreeUndrawnAhead();
    // Frees every picture `keep` (called once on each) does not keep.
    template <typename Pred>
    void FreeTexturesUnless(Pred keep);
    // Loads some of the pictures a waiting scene will draw, within a time budget.
    void LoadAhead(const DrawList& list);
    // Has the pictures the shown scene asked for and did not draw decoded on the
    // loader's threads, and keeps them once in (within the cap).
    void LoadAsked(const DrawList& list);
    // Reads the pictures a scene's first frame draws and nothing has loaded, side by
    // side on the loader's threads and this one.
    void LoadMissing(const DrawList& list);
    const TextEntry* Text(const DrawCommand& command);
    TTF_Font* Font(std::string_view path, int size);
    std::string_view DefaultFont(const std::string& assetRoot);

    void Count(float width, float height, float rotation, const SDL_Rect& dst);
    // One call covering an upright `dst` inside the clip.
    void Count(const SDL_FRect& dst);
    // Adds the texels `part` of `t`, drawn at `dst` and turned with the command,
    // to the geometry batch.
    void Batch(const DrawCommand& c, const TextureEntry& t, const SDL_FRect& part, const SDL_FRect& dst,
               SDL_Color color);
    bool DrawUncovered(const DrawCommand& c, const TextureEntry& t, const SDL_Rect& part,
                       const SDL_FRect& dst, std::size_t coveredFrom, SDL_Color color);
    static std::size_t Bytes(SDL_Texture* texture);

    // `coveredFrom`: the first later command whose opaque area would hide it.
    void DrawQuad(const DrawCommand& c, const TextureEntry& t, std::size_t coveredFrom);
    void DrawRect(const DrawCommand& c);
    void DrawText(const DrawCommand& c);

    SDL_Renderer* renderer_;
    std::uint64_t frame_ = 0;
    long long drawCalls_ = 0;
    double pixels_ = 0.0;
    std::size_t textureBytes_ = 0;
    SDL_Rect clip_{};  // the pass being drawn
    std::unordered_map<std::string, TextureEntry, StringHash, std::equal_to<>> textures_;
    // Scratch of a pass, kept so steady frames do not allocate.
    std::vector<Occluder> occluders_;
    std::vector<SDL_FRect> holes_;
    std::vector<float> bandEdges_;
    std::vector<SDL_FRect> pieces_;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    SDL_Texture* batchTexture_ = nullptr;
    std::string_view batchFile_;  // the batch texture's picture file
    SdlCallLog* log_ = nullptr;
    // A call as made, for the log.
    void Log(SdlLoggedCall::Kind kind, std::string_view file, const SDL_FRect* source, const SDL_FRect& dst,
             SDL_Color color, double angle = 0.0, SDL_FPoint pivot = {}, int flip = 0);
    int scene_ = -1;
    int picturesLoaded_ = 0;
    int aheadScene_ = -1;  // the waiting scene LoadAhead last saw
    bool aheadDone_ = false;
    std::uint64_t sceneStart_ = 0;  // the frame the scene took over
    std::vector<TextEntry> texts_;
    std::vector<FontEntry> fonts_;
    std::string defaultFontRoot_;  // asset root the default font was chosen for
    std::string defaultFont_;
    std::string_view currentDefaultFont_;  // defaultFont_ during a Draw call
    bool defaultFontChosen_ = false;
    bool covers_ = true;
    bool exactParts_ = false;            // parts of a picture meet without seams on this renderer
    std::vector<std::string> reported_;  // fonts that failed, logged once
    // The picture being loaded here, its file and its pixels, until the scene changes.
    std::vector<std::uint8_t> fileBytes_;
    DecodedPicture decoded_;
    std::vector<std::string_view> missing_;  // LoadMissing's list, kept for its buffer
    std::vector<Turned> turned_;             // at most kTurnedSlots, reserved once
    std::size_t turnedBytes_ = 0;
    std::unique_ptr<PictureLoader> loader_;  // made when a scene first loads ahead
    // Pictures the shown scene asked for, not asked of the loader yet (a few are at a
    // time, so the budget is kept); and how many it is decoding for LoadAsked.
    std::deque<const std::string*> askedQueue_;
    int askedDecoding_ = 0;
};

}  // namespace Engine
