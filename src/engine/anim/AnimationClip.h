#pragma once
// An animation clip: keyed tracks over the animated object tree and named events,
// read from JSON. Clips are shared, immutable assets; load them through the
// animation system (Animation(context).LoadClip) so each file is read once.
//
//   {
//     "length": 1.0, "loop": true,
//     "tracks": [
//       {"path": "Body/Arm", "property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v":
//       30}]},
//       {"path": "", "property": "sprite", "keys": [{"t": 0, "v": "sprites/a.png"}]},
//       {"path": "Spark", "property": "active", "keys": [{"t": 0, "v": false}, {"t": 0.4, "v":
//       true}]}
//     ],
//     "events": [{"t": 1.0, "name": "EndAnim"}, {"t": 0.2, "name": "PlaySESound", "arg": "Impact"}]
//   }
//
// Track paths name children from the animated object down, by object name ("" is
// the object itself). Properties and how they are sampled:
//   position.x, position.y   local position, linear between keys
//   scale.x, scale.y         local scale, linear
//   rotation                 local rotation in degrees, linear
//   color.r, color.g, color.b  colour of a ColorTarget component, linear
//   color.a or alpha         alpha of a ColorTarget or AlphaTarget component, linear
//   sprite                   sprite of a SpriteRenderer, stepped; "v" is a PNG path or
//                            {"path", "source": [x, y, w, h], "pivot": [x, y], "pixelsPerUnit"}
//   active                   the object's own active flag, stepped
// Before its first key a track holds the first value; after its last, the last.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Sprite.h"

namespace Engine {

class Context;
class Json;

enum class AnimProperty {
    PositionX,
    PositionY,
    ScaleX,
    ScaleY,
    Rotation,
    ColorR,
    ColorG,
    ColorB,
    Alpha,
    Sprite,
    Active
};

/// The JSON name of a property ("position.x"); nullopt for an unknown name.
std::optional<AnimProperty> AnimPropertyFromName(std::string_view name);

struct AnimationKey {
    float Time = 0.0f;   // seconds from the clip's start
    float Value = 0.0f;  // numbers as written; active keys are 1 or 0
};

struct SpriteKey {
    float Time = 0.0f;
    std::string Path;
    SpriteDef Def;
    /// Filled when the clip is loaded through a context; nullptr draws nothing.
    const Engine::Sprite* Sprite = nullptr;
};

struct AnimationTrack {
    std::string Path;  // "" for the animated object, "Body/Arm" for a descendant
    AnimProperty Property = AnimProperty::PositionX;
    std::vector<AnimationKey> Keys;     // every property but sprite; sorted by time
    std::vector<SpriteKey> SpriteKeys;  // sprite tracks only; sorted by time

    bool IsStepped() const { return Property == AnimProperty::Sprite || Property == AnimProperty::Active; }
    /// Value at `time` (seconds into the clip): linear between keys, or the last key
    /// at or before `time` for stepped tracks.
    float Sample(float time) const;
    /// Index of the key in force at `time` for a stepped track (the first key before it).
    std::size_t StepIndex(float time) const;
};

struct AnimationEvent {
    float Time = 0.0f;
    std::string Name;
    std::string Argument;  // empty when the event has none
};

class AnimationClip {
public:
    /// Reads a clip from JSON text; nullptr and a message in `error` on bad content.
    /// `name` names the clip in messages (its path, usually).
    static std::shared_ptr<AnimationClip> Parse(std::string_view text, std::string name,
                                                std::string* error = nullptr);
    static std::shared_ptr<AnimationClip> FromJson(const Json& json, std::string name,
                                                   std::string* error = nullptr);

    const std::string& Name() const { return name_; }
    /// Seconds of one pass. A looping clip is always longer than 0.
    float Length() const { return length_; }
    bool Loop() const { return loop_; }
    const std::vector<AnimationTrack>& Tracks() const { return tracks_; }
    /// Sorted by time; events of equal time keep the order they were written in.
    const std::vector<AnimationEvent>& Events() const { return events_; }

    /// Loads the sprites of the sprite tracks (once; the context caches sprites).
    /// A missing picture logs its error and draws nothing in that frame.
    void ResolveSprites(Context& context);

private:
    std::string name_;
    float length_ = 0.0f;
    bool loop_ = false;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace Engine
