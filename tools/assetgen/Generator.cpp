/*
 * Turns a catalogue of assets into picture and sound files in an output folder. Generate picks the
 * assets by path prefix and shares them among worker threads; each asset is made, scaled, perhaps
 * reduced in colours, described, encoded and written on one thread. Scaling and reduction change
 * the content in place, so description and encoding must follow them. Workers share an atomic
 * counter and write results into slots by index. After they join, a full run deletes outputs that
 * only the previous manifest lists, then replaces that manifest.
 */
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <mutex>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "Ogg.h"
#include "Opacity.h"
#include "Png.h"
#include "Quantize.h"
#include "Wav.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

// Used for the PNG that is written; the trial encodings in ReduceForPalette use level 6 instead.
constexpr int kPngEffort = 9;
// libvorbis's scale: 0.4 is about 64 kbit/s a channel, clean for music and voices.
constexpr float kOggQuality = 0.4f;

// Pictures made smaller than their design size: the largest they are drawn on a
// 1920x1080 screen, as a fraction of it. Smaller textures cost less memory and
// fewer pixels to read; the game still draws them at their design size. The first
// prefix that matches a path wins.
struct PictureScale {
    std::string_view Prefix;
    // A value of 1 or more leaves the picture at full size, the same as having no entry.
    float Scale;
};
constexpr PictureScale kPictureScales[] = {
    {"sprites/cutscene/", 0.7f},  // 640x480 panels shown at 412x309, 448x336 at the pop
};

float ScaleOf(const std::string& path) {
    for (const PictureScale& s : kPictureScales) {
        if (path.starts_with(s.Prefix)) return s.Scale;
    }
    return 1.0f;
}

// A missing or unreadable file counts as different. The size test comes first so that files of
// another length are never read.
bool SameBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    if (std::filesystem::file_size(file, ec) != bytes.size() || ec) return false;
    std::ifstream in(file, std::ios::binary);
    std::vector<char> have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return have.size() == bytes.size() &&
           std::equal(have.begin(), have.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// Writes beside the target and renames, so a reader never sees half a file; an
// unchanged file is left untouched to keep its time stamp.
bool WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
               std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    if (SameBytes(file, bytes)) return true;
    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system.
    std::filesystem::path temp = file;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    // The stream was closed by the end of the block above; some systems refuse to rename a file
    // that is still open.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is built before the clean-up below, which overwrites ec.
        error = "cannot rename " + temp.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

// Escapes quotes and backslashes only, so a"b becomes a\"b; other characters, control characters
// included, pass through as they are. ManifestPaths undoes this.
std::string Escaped(const std::string& s) {
    std::string out;
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// The paths the manifest at `file` lists; none when there is no manifest.
std::vector<std::string> ManifestPaths(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    // Must match, space included, what ManifestJson writes at the start of each entry. If the two
    // drift apart, no old paths are found and stale files stay.
    constexpr std::string_view kKey = "{\"path\": \"";
    for (std::size_t at = text.find(kKey); at != std::string::npos; at = text.find(kKey, at)) {
        at += kKey.size();
        std::string path;
        for (; at < text.size() && text[at] != '"'; ++at) {
            // Steps over the escaping backslash so that the character after it is taken literally;
            // an escaped quote therefore does not end the path.
            if (text[at] == '\\' && at + 1 < text.size()) ++at;
            path += text[at];
        }
        out.push_back(std::move(path));
    }
    return out;
}

// Files an earlier run made that this one no longer makes (a sound now written in
// another format, a picture renamed) would still be loaded: remove them. Only what
// the old manifest lists, inside the output folder, is touched.
void RemoveStale(const std::filesystem::path& outDir, const std::vector<ManifestEntry>& made,
                 std::ostream& log) {
    std::vector<std::string> now;
    now.reserve(made.size());
    for (const ManifestEntry& e : made)
        now.push_back(e.Path);
    std::sort(now.begin(), now.end());
    for (const std::string& old : ManifestPaths(outDir / "manifest.json")) {
        // Normalising first brings any climb out of the folder to the front: a/../../x becomes
        // ../x, which the next line rejects.
        const std::filesystem::path rel = std::filesystem::path(old).lexically_normal();
        // The emptiness test must stay ahead of the look at the first component, since an empty
        // path has none to read.
        if (old.empty() || rel.is_absolute() || rel.empty() || *rel.begin() == "..") continue;
        if (std::binary_search(now.begin(), now.end(), old)) continue;
        std::error_code ec;
        // A file that is already gone makes remove return false, so it is passed over without a
        // log line.
        if (std::filesystem::remove(outDir / rel, ec))
            log << "nf_assetgen: removed " << old << ", no longer made\n";
    }
}

}  // namespace

// Replaces the pixels and records the scale, which Encode later hands to EncodePng. Sounds, and
// paths without a scale below 1, are left alone.
void FitToScreen(const std::string& path, AssetContent& content) {
    auto* pic = std::get_if<Picture>(&content);
    const float scale = ScaleOf(path);
    if (pic == nullptr || scale >= 1.0f || pic->Slice) return;  // nine-slice borders stay as drawn
    // A 640x480 panel at 0.7 becomes 448x336. The lower bound of 1 keeps a very thin picture from
    // rounding down to nothing.
    const int w = std::max(1, static_cast<int>(std::lround(pic->Pixels.Width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(pic->Pixels.Height * scale)));
    pic->Pixels = Shrink(pic->Pixels, w, h);
    pic->Scale = scale;
}

// Expects the pixels at their final size, because it compares encoded sizes to decide which
// version to keep.
void ReduceForPalette(const std::string& path, AssetContent& content, bool palette) {
    auto* pic = std::get_if<Picture>(&content);
    if (!palette || pic == nullptr || !path.starts_with("sprites/")) return;
    Image reduced = ReduceColours(pic->Pixels, 256);
    // Dithered noise can pack worse than smooth gradients: keep the exact picture
    // unless the reduced one is clearly smaller.
    // zlib's middle level is quicker and ranks the two the same way.
    const std::size_t exact = EncodePng(pic->Pixels, 6, pic->Scale).size();
    // Whole-number form of "at most 85 percent": if the exact picture takes 1000 bytes, a reduced
    // one of 850 replaces it and one of 851 does not.
    if (EncodePng(reduced, 6, pic->Scale).size() * 100 <= exact * 85) pic->Pixels = std::move(reduced);
}

// The extension picks the encoder and must suit the content: a picture named .wav, or an extension
// in capitals, reaches the throw, which Generate's worker turns into an error for that asset.
std::vector<std::uint8_t> Encode(const std::string& path, const AssetContent& content) {
    const auto ext = std::filesystem::path(path).extension();
    if (const auto* pic = std::get_if<Picture>(&content)) {
        if (ext == ".png") return EncodePng(pic->Pixels, kPngEffort, pic->Scale);
    } else {
        const auto& sound = std::get<Sound>(content);
        if (ext == ".wav") return EncodeWav(sound.Samples, sound.SampleRate);
        if (ext == ".ogg") return EncodeOgg(sound.Samples, sound.SampleRate, kOggQuality);
    }
    throw std::runtime_error("no encoder for this kind of content in a " + ext.string() + " file");
}

// Called after FitToScreen, so width and height are those of the stored pixels, 448x336 for a
// scaled panel, not the design size.
ManifestEntry Describe(const std::string& path, const AssetContent& content) {
    ManifestEntry e;
    e.Path = path;
    if (const auto* pic = std::get_if<Picture>(&content)) {
        e.Width = pic->Pixels.Width;
        e.Height = pic->Pixels.Height;
        e.Slice = pic->Slice;
    } else {
        const auto& sound = std::get<Sound>(content);
        // Set only for sounds; pictures rely on the field's default, and ManifestJson branches on
        // it.
        e.IsPicture = false;
        e.SampleRate = sound.SampleRate;
        e.Samples = sound.Samples.size();
        e.Loops = sound.Loops;
    }
    return e;
}

std::string ManifestJson(const std::vector<ManifestEntry>& entries) {
    std::ostringstream out;
    out << "{\n  \"generator\": \"nf_assetgen\",\n  \"files\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ManifestEntry& e = entries[i];
        out << (i == 0 ? "\n" : ",\n") << "    {\"path\": \"" << Escaped(e.Path) << "\", ";
        if (e.IsPicture) {
            out << "\"type\": \"picture\", \"width\": " << e.Width << ", \"height\": " << e.Height;
            if (e.Slice)
                out << ", \"slice\": [" << e.Slice->Left << ", " << e.Slice->Top << ", " << e.Slice->Right
                    << ", " << e.Slice->Bottom << "]";
        } else {
            // Room enough for any 64-bit sample count: 20 digits, the point, four decimals and the
            // terminator make 26.
            char seconds[32];
            // 22050 samples at a rate of 44100 print as 0.5000. The lower bound of 1 on the rate
            // prevents a division by zero.
            std::snprintf(seconds, sizeof seconds, "%.4f",
                          static_cast<double>(e.Samples) / std::max(e.SampleRate, 1));
            out << "\"type\": \"sound\", \"rate\": " << e.SampleRate << ", \"samples\": " << e.Samples
                << ", \"seconds\": " << seconds << ", \"loop\": " << (e.Loops ? "true" : "false");
        }
        out << "}";
    }
    out << "\n  ]\n}\n";
    return out.str();
}

// Returns false if any asset or the manifest failed, but one failure does not stop the others. An
// empty Only matches every path and makes this a full run.
bool Generate(const Catalogue& catalogue, const GeneratorOptions& options, std::ostream& log) {
    std::vector<const Asset*> chosen;
    for (const Asset& a : catalogue)
        if (a.Path.starts_with(options.Only)) chosen.push_back(&a);
    // Heavy recipes first; the manifest is sorted by path again below.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Asset* a, const Asset* b) { return a->Weight > b->Weight; });
    // Both vectors get their full size before any thread starts and do not grow meanwhile. Each
    // worker touches only the slots of the indices it drew, so they need no lock.
    std::vector<ManifestEntry> entries(chosen.size());
    std::vector<std::string> errors(chosen.size());
    std::atomic<std::size_t> next{0};
    std::mutex logMutex;
    const auto work = [&] {
        // The atomic increment hands each index to exactly one worker; a worker stops when it
        // draws one past the end.
        for (std::size_t i = next++; i < chosen.size(); i = next++) {
            try {
                const auto started = std::chrono::steady_clock::now();
                // Recipes run on several threads at once, so they must not change shared state
                // without their own locking.
                AssetContent content = chosen[i]->Make();
                FitToScreen(chosen[i]->Path, content);
                ReduceForPalette(chosen[i]->Path, content, options.PalettePictures);
                entries[i] = Describe(chosen[i]->Path, content);
                std::string error;
                const std::vector<std::uint8_t> file = Encode(chosen[i]->Path, content);
                if (!WriteFile(options.OutDir / chosen[i]->Path, file, error)) errors[i] = error;
                // WriteFile sets error only on failure, so an empty one means the picture is in
                // place and its side file may follow.
                if (const auto* pic = std::get_if<Picture>(&content); pic != nullptr && error.empty()) {
                    const std::string side = OpacitySideFile(pic->Pixels, file);
                    if (!WriteFile(options.OutDir / (chosen[i]->Path + ".opacity"),
                                   std::vector<std::uint8_t>(side.begin(), side.end()), error))
                        errors[i] = error;
                }
                if (options.Verbose) {
                    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started);
                    // Workers share the log stream; without the lock their lines could mix.
                    const std::lock_guard lock(logMutex);
                    log << ms.count() << " ms  " << chosen[i]->Path << "\n";
                }
            } catch (const std::exception& ex) {
                // An exception leaving a thread's function would end the whole program, so it is
                // kept as this asset's error.
                errors[i] = chosen[i]->Path + ": " + ex.what();
            }
        }
    };
    int threads =
        options.Threads > 0 ? options.Threads : static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    threads = std::clamp(threads, 1, 64);
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: with 4 threads, 3 are started here.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();

    bool ok = true;
    for (const std::string& e : errors) {
        if (e.empty()) continue;
        log << "nf_assetgen: " << e << "\n";
        ok = false;
    }
    // A run limited by Only knows just part of the outputs. Going on from here would delete the
    // rest as stale and drop them from the manifest.
    if (options.Only.empty()) {
        std::sort(entries.begin(), entries.end(),
                  [](const ManifestEntry& a, const ManifestEntry& b) { return a.Path < b.Path; });
        // Must come before the manifest is written, as it reads the old one from the same path.
        RemoveStale(options.OutDir, entries, log);
        const std::string json = ManifestJson(entries);
        std::string error;
        if (!WriteFile(options.OutDir / "manifest.json", std::vector<std::uint8_t>(json.begin(), json.end()),
                       error)) {
            log << "nf_assetgen: " << error << "\n";
            ok = false;
        }
    }
    log << "nf_assetgen: " << chosen.size() << " files in " << options.OutDir.string() << "\n";
    return ok;
}

}  // namespace Tovarin::Nestfall::AssetGen
