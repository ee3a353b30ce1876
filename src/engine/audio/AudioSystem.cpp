/*
 * Finds, loads and caches the clips of one context, and frees them on the device at the end.
 * Requests by name or by folder both end in LoadFile, which looks in the cache before it asks the
 * device. The free functions at the bottom go through Audio, which binds the system to its context
 * and device before anything else uses them.
 */
#include "engine/audio/AudioSystem.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Context.h"

namespace fs = std::filesystem;

namespace Engine {

AudioSystem& Audio(Context& context) {
    AudioSystem& system = context.Extension<AudioSystem>();
    // A null context marks a system that was just made, so the binding happens once.
    if (system.context_ == nullptr) {
        system.context_ = &context;
        system.device_ = &context.GetPlatform().Audio();
    }
    return system;
}

// This body runs before the map is destroyed, so the clips can still give their ids. Clip pointers
// handed out earlier end here too.
AudioSystem::~AudioSystem() {
    // The platform outlives the context, so its device is still there.
    for (auto& [path, clip] : clips_)
        device_->UnloadClip(clip->Id());
}

AudioClip* AudioSystem::LoadClip(std::string_view relativePath) {
    if (!context_->GetResources().AssetPath(relativePath)) return nullptr;  // logged
    std::string relative(relativePath);
    if (!fs::path(relative).has_extension()) {
        // Asked by name: a generated .wav or a dropped-in .ogg, whichever is there.
        std::string found;
        // The order decides: if both Merge.wav and Merge.ogg exist, "Merge" gives the .wav file.
        for (const char* ext : {".wav", ".ogg"}) {
            const auto full = context_->GetResources().AssetPath(relative + ext);
            std::error_code ec;
            // The error code overload keeps a file system error from throwing; such a candidate
            // just counts as absent.
            if (full && fs::is_regular_file(*full, ec)) {
                found = relative + ext;
                break;
            }
        }
        if (found.empty()) {
            Log::Error("Audio clip {0} not loaded: no .wav or .ogg file of that name", relativePath);
            return nullptr;
        }
        relative = std::move(found);
    }
    return LoadFile(relative);
}

std::vector<std::string> AudioSystem::ClipFiles(std::string_view folder, bool warn) const {
    const auto base = context_->GetResources().AssetPath(folder);
    if (!base) return {};
    std::error_code ec;
    if (!fs::is_directory(*base, ec)) {
        if (warn) Log::Warning("Audio folder {0} not found", folder);
        return {};
    }
    return context_->GetResources().ListAssets(folder, {".wav", ".ogg"});
}

std::vector<AudioClip*> AudioSystem::LoadAllClips(std::string_view folder) {
    std::vector<AudioClip*> out;
    for (const std::string& relative : ClipFiles(folder, true)) {
        if (AudioClip* clip = LoadFile(relative)) out.push_back(clip);
    }
    return out;
}

// The key is built as in LoadFile, so clips already cached are skipped and the device is given the
// same path that the later load will use.
void AudioSystem::PrefetchClips(std::string_view folder) {
    // Said once, by the load that follows.
    for (const std::string& relative : ClipFiles(folder, false)) {
        const std::string key = fs::path(relative).lexically_normal().generic_string();
        if (clips_.contains(key)) continue;
        if (const auto full = context_->GetResources().AssetPath(key)) Device().Prefetch(*full);
    }
}

AudioClip* AudioSystem::LoadFile(const std::string& relative) {
    // Different spellings share one entry: "Audio/SE/../SE/Merge.wav" becomes
    // "Audio/SE/Merge.wav". This works on the text alone.
    const std::string key = fs::path(relative).lexically_normal().generic_string();
    if (auto it = clips_.find(key); it != clips_.end()) return it->second.get();
    const auto full = context_->GetResources().AssetPath(key);
    if (!full) return nullptr;
    std::string error;
    const ClipId id = Device().LoadClip(*full, &error);
    // Only negative ids mean failure; 0 is a valid clip. A failure is not cached, so the next
    // request tries the file again.
    if (id < 0) {
        Log::Error("Audio clip {0} not loaded: {1}", key, error);
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>(fs::path(key).stem().string(), key, Device().ClipLength(id), id);
    // Taken before the move empties the unique_ptr. It stays valid as the map grows, since the
    // clip itself does not move.
    AudioClip* raw = clip.get();
    clips_.emplace(key, std::move(clip));
    return raw;
}

AudioClip* LoadAudioClip(Context& context, std::string_view relativePath) {
    return Audio(context).LoadClip(relativePath);
}

std::vector<AudioClip*> LoadAllAudioClips(Context& context, std::string_view folder) {
    return Audio(context).LoadAllClips(folder);
}

void PrefetchAudioClips(Context& context, std::string_view folder) { Audio(context).PrefetchClips(folder); }

bool AudioClipsPrefetched(Context& context) { return Audio(context).Device().Prefetched(); }

}  // namespace Engine
