/*
 * Turns JSON text into an animation clip and samples its tracks. Parse hands the document to
 * FromJson, which reads length, loop flag, tracks and events in turn; the first error writes a
 * message through Fail and gives up the whole clip. Tracks and events are sorted by time on
 * loading, and Sample and StepIndex depend on that order. Sprite keys hold only a path and a
 * definition until ResolveSprites loads the sprites themselves.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Format.h"
#include "engine/base/Json.h"

namespace Engine {
namespace {

struct PropertyName {
    const char* Name;
    AnimProperty Property;
};

// Names accepted in a track's "property". "color.a" and "alpha" are two spellings of the same
// property.
constexpr PropertyName kPropertyNames[] = {
    {"position.x", AnimProperty::PositionX}, {"position.y", AnimProperty::PositionY},
    {"scale.x", AnimProperty::ScaleX},       {"scale.y", AnimProperty::ScaleY},
    {"rotation", AnimProperty::Rotation},    {"color.r", AnimProperty::ColorR},
    {"color.g", AnimProperty::ColorG},       {"color.b", AnimProperty::ColorB},
    {"color.a", AnimProperty::Alpha},        {"alpha", AnimProperty::Alpha},
    {"sprite", AnimProperty::Sprite},        {"active", AnimProperty::Active},
};

// Returns false so that a reader can report and leave in one statement. The caller may pass a null
// error when it wants no message.
bool Fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
}

// Accepts finite numbers from 0 up. On failure out keeps its old value.
bool ReadTime(const Json& value, float& out) {
    if (!value.IsNumber()) return false;
    const double t = value.AsNumber();
    if (!std::isfinite(t) || t < 0.0) return false;
    out = static_cast<float>(t);
    return true;
}

// A sprite is either a bare path, which leaves the definition at its defaults, or an object with a
// path and optional "source", "pivot" and "pixelsPerUnit". An empty path fails in both forms.
bool ReadSpriteKey(const Json& v, SpriteKey& key) {
    if (v.IsString()) {
        key.Path = v.AsString();
        return !key.Path.empty();
    }
    if (!v.IsObject()) return false;
    key.Path = v.GetString("path", "");
    if (key.Path.empty()) return false;
    const Json& source = v.Get("source");
    if (!source.IsNull()) {
        if (!source.IsArray() || source.Size() != 4) return false;
        key.Def.Source = {static_cast<float>(source[0].AsNumber()), static_cast<float>(source[1].AsNumber()),
                          static_cast<float>(source[2].AsNumber()), static_cast<float>(source[3].AsNumber())};
    }
    const Json& pivot = v.Get("pivot");
    if (!pivot.IsNull()) {
        if (!pivot.IsArray() || pivot.Size() != 2) return false;
        // A pivot entry that is not a number falls back to 0.5, the middle of that axis.
        key.Def.Pivot = {static_cast<float>(pivot[0].AsNumber(0.5)),
                         static_cast<float>(pivot[1].AsNumber(0.5))};
    }
    key.Def.PixelsPerUnit = static_cast<float>(v.GetNumber("pixelsPerUnit", 100.0));
    // A scale of 0 or less is refused, as is NaN, for which the comparison is false.
    return key.Def.PixelsPerUnit > 0.0f;
}

bool ReadTrack(const Json& json, std::size_t index, AnimationTrack& track, std::string* error) {
    const std::string where = Format("track {0}", index);
    if (!json.IsObject()) return Fail(error, where + " is not an object");
    const Json& path = json.Get("path");
    if (!path.IsNull() && !path.IsString()) return Fail(error, where + ": path is not text");
    track.Path = path.AsString();
    const auto property = AnimPropertyFromName(json.GetString("property", ""));
    if (!property) {
        return Fail(error, where + ": unknown property \"" + json.GetString("property", "") + "\"");
    }
    track.Property = *property;
    const Json& keys = json.Get("keys");
    // An empty list is refused, so each track that loads has at least one key to sample.
    if (!keys.IsArray() || keys.Size() == 0) return Fail(error, where + ": needs a list of keys");
    for (std::size_t k = 0; k < keys.Size(); ++k) {
        const Json& key = keys[k];
        const std::string keyWhere = Format("{0}, key {1}", where, k);
        float time = 0.0f;
        if (!key.IsObject() || !ReadTime(key.Get("t"), time)) {
            return Fail(error, keyWhere + ": needs a time \"t\" of 0 or more");
        }
        const Json& v = key.Get("v");
        // The property decides which list is filled: sprites go to SpriteKeys, everything else to
        // Keys. The other list stays empty.
        if (track.Property == AnimProperty::Sprite) {
            SpriteKey sk;
            sk.Time = time;
            if (!ReadSpriteKey(v, sk)) return Fail(error, keyWhere + ": \"v\" is not a sprite");
            track.SpriteKeys.push_back(std::move(sk));
        } else if (track.Property == AnimProperty::Active) {
            if (!v.IsBool()) return Fail(error, keyWhere + ": \"v\" must be true or false");
            // Stored as 1 or 0 so that Active can share the numeric key list.
            track.Keys.push_back({time, v.AsBool() ? 1.0f : 0.0f});
        } else {
            if (!v.IsNumber() || !std::isfinite(v.AsNumber())) {
                return Fail(error, keyWhere + ": \"v\" must be a number");
            }
            track.Keys.push_back({time, static_cast<float>(v.AsNumber())});
        }
    }
    // Keys may come in any order in the file. The sort is stable, so keys with equal times keep
    // their file order and the later one wins: with times 0, 1, 1, StepIndex(1) gives 2.
    std::stable_sort(track.Keys.begin(), track.Keys.end(),
                     [](const auto& a, const auto& b) { return a.Time < b.Time; });
    std::stable_sort(track.SpriteKeys.begin(), track.SpriteKeys.end(),
                     [](const auto& a, const auto& b) { return a.Time < b.Time; });
    return true;
}

}  // namespace

std::optional<AnimProperty> AnimPropertyFromName(std::string_view name) {
    for (const auto& p : kPropertyNames) {
        if (name == p.Name) return p.Property;
    }
    return std::nullopt;
}

// Gives the value at a time, held at the first and last key outside their range. Keys (0, 0) and
// (2, 10) at time 0.5 give a fraction of 0.25 and so 2.5. A sprite track has no numeric keys and
// yields 0; its key is found through StepIndex.
float AnimationTrack::Sample(float time) const {
    if (Keys.empty()) return 0.0f;
    if (IsStepped()) return Keys[StepIndex(time)].Value;
    if (time <= Keys.front().Time) return Keys.front().Value;
    if (time >= Keys.back().Time) return Keys.back().Value;
    // The two tests above leave a time strictly between the first and last key, so next is neither
    // the first key nor the end, and next - 1 is valid.
    const auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                                       [](float t, const AnimationKey& k) { return t < k.Time; });
    const auto prev = next - 1;
    const float span = next->Time - prev->Time;
    if (span <= 0.0f) return next->Value;
    return Lerp(prev->Value, next->Value, (time - prev->Time) / span);
}

// Index of the last key at or before the time: with keys at 0, 0.5 and 1, time 0.7 gives 1. A time
// before the first key gives 0, and so does an empty list, so the caller must check for keys
// before using the index.
std::size_t AnimationTrack::StepIndex(float time) const {
    const std::size_t count = Property == AnimProperty::Sprite ? SpriteKeys.size() : Keys.size();
    std::size_t index = 0;
    // Tracks have a handful of keys; a forward scan beats a search here.
    for (std::size_t i = 1; i < count; ++i) {
        const float t = Property == AnimProperty::Sprite ? SpriteKeys[i].Time : Keys[i].Time;
        // Stopping at the first later key is correct only because the keys are sorted.
        if (t > time) break;
        index = i;
    }
    return index;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, std::string name,
                                                    std::string* error) {
    std::string parseError;
    const auto json = Json::Parse(text, &parseError);
    if (!json) {
        Fail(error, parseError);
        return nullptr;
    }
    return FromJson(*json, std::move(name), error);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string name,
                                                       std::string* error) {
    if (!json.IsObject()) {
        Fail(error, "a clip is a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = std::move(name);
    // The length is read first because the loop check and the event times below are measured
    // against it.
    if (!ReadTime(json.Get("length"), clip->length_)) {
        Fail(error, "needs a \"length\" in seconds, 0 or more");
        return nullptr;
    }
    const Json& loop = json.Get("loop");
    if (!loop.IsNull() && !loop.IsBool()) {
        Fail(error, "\"loop\" must be true or false");
        return nullptr;
    }
    clip->loop_ = loop.AsBool(false);
    // A loop of length 0 would have no span to repeat.
    if (clip->loop_ && !(clip->length_ > 0.0f)) {
        Fail(error, "a looping clip needs a length above 0");
        return nullptr;
    }

    const Json& tracks = json.Get("tracks");
    if (!tracks.IsNull() && !tracks.IsArray()) {
        Fail(error, "\"tracks\" must be a list");
        return nullptr;
    }
    for (std::size_t i = 0; i < tracks.Size(); ++i) {
        AnimationTrack track;
        // ReadTrack has already written the message. The half-built clip is dropped with its
        // shared pointer.
        if (!ReadTrack(tracks[i], i, track, error)) return nullptr;
        clip->tracks_.push_back(std::move(track));
    }

    const Json& events = json.Get("events");
    if (!events.IsNull() && !events.IsArray()) {
        Fail(error, "\"events\" must be a list");
        return nullptr;
    }
    for (std::size_t i = 0; i < events.Size(); ++i) {
        const Json& e = events[i];
        AnimationEvent event;
        // An event exactly at the length is allowed. Both values went through the same conversion
        // to float, so equal numbers in the file still compare equal here.
        if (!e.IsObject() || !ReadTime(e.Get("t"), event.Time) || event.Time > clip->length_) {
            Fail(error, Format("event {0} needs a time \"t\" between 0 and the length", i));
            return nullptr;
        }
        event.Name = e.GetString("name", "");
        if (event.Name.empty()) {
            Fail(error, Format("event {0} needs a name", i));
            return nullptr;
        }
        const Json& arg = e.Get("arg");
        if (!arg.IsNull() && !arg.IsString()) {
            Fail(error, Format("event {0}: \"arg\" must be text", i));
            return nullptr;
        }
        event.Argument = arg.AsString();
        clip->events_.push_back(std::move(event));
    }
    // Events that share a time keep their file order.
    std::stable_sort(clip->events_.begin(), clip->events_.end(),
                     [](const auto& a, const auto& b) { return a.Time < b.Time; });
    return clip;
}

void AnimationClip::ResolveSprites(Context& context) {
    for (AnimationTrack& track : tracks_) {
        for (SpriteKey& key : track.SpriteKeys) {
            // Keys that already have a sprite are skipped, so the call can be repeated; a key
            // still null after a load is tried again next time.
            if (key.Sprite == nullptr) key.Sprite = LoadSprite(context, key.Path, key.Def);
        }
    }
}

}  // namespace Engine
