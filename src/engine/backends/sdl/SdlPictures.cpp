#include "engine/backends/sdl/SdlPictures_local.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <string_view>
#include <utility>

namespace Engine {
namespace {

// The whole of a file, into `bytes`; false when it cannot be read.
bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

// The opacity the asset generator wrote beside the picture, when it was written for
// these very bytes; worked out afresh otherwise (a picture replaced by hand).
PictureOpacity OpacityOf(const std::string& file, const std::vector<std::uint8_t>& fileBytes,
                         const DecodedPicture& picture) {
    PictureOpacity opacity;
    std::vector<std::uint8_t> side;
    if (ReadWhole(file + std::string(kOpacityFileSuffix), side) &&
        ReadOpacityFile(std::string_view(reinterpret_cast<const char*>(side.data()), side.size()),
                        fileBytes.size(), FileFingerprint(fileBytes.data(), fileBytes.size()), picture.Width,
                        picture.Height, opacity)) {
        return opacity;
    }
    // ARGB8888 as 32-bit words: alpha is the top byte of each.
    const std::uint8_t* pixels = static_cast<const std::uint8_t*>(picture.Surface->pixels);
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    const std::uint8_t* alpha = pixels + 3;
#else
    const std::uint8_t* alpha = pixels;
#endif
    return AnalyseOpacity(alpha, picture.Width, picture.Height, 4, picture.Surface->pitch);
}

}  // namespace

bool DecodePicture(const std::string& file, std::vector<std::uint8_t>& fileBytes, DecodedPicture& out) {
    out.File = file;
    out.Error.clear();
    out.Surface.reset();
    if (!ReadWhole(file, fileBytes)) {
        out.Error = "the file cannot be read";
        return false;
    }
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size())), 1);
    if (loaded == nullptr) {
        out.Error = IMG_GetError();
        return false;
    }
    // Most pictures decode as RGBA bytes: turned into ARGB8888 where they lie, with
    // no second copy. Anything else (a palette, no alpha) is converted the long way.
    if (loaded->format->format == SDL_PIXELFORMAT_ABGR8888 && SDL_MUSTLOCK(loaded) == 0) {
        for (int y = 0; y < loaded->h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(loaded->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * loaded->pitch);
            for (int x = 0; x < loaded->w; ++x) {
                const std::uint32_t p = row[x];
                row[x] = (p & 0xFF00FF00u) | ((p & 0x000000FFu) << 16) | ((p & 0x00FF0000u) >> 16);
            }
        }
        out.Surface.reset(loaded);  // its format still says RGBA: only its pixels are used
    } else if (loaded->format->format == SDL_PIXELFORMAT_ARGB8888) {
        out.Surface.reset(loaded);
    } else {
        out.Surface.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(loaded);
        if (out.Surface == nullptr) {
            out.Error = SDL_GetError();
            return false;
        }
    }
    out.Width = out.Surface->w;
    out.Height = out.Surface->h;
    out.Opacity = OpacityOf(file, fileBytes, out);
    return true;
}

#if defined(__EMSCRIPTEN__)

PictureLoader::PictureLoader() = default;
PictureLoader::~PictureLoader() = default;
bool PictureLoader::Available() { return false; }
bool PictureLoader::Ask(const std::string& /*file*/) { return false; }
bool PictureLoader::Take(DecodedPicture& /*out*/) { return false; }
bool PictureLoader::DecodeOne(std::vector<std::uint8_t>& /*fileBytes*/, DecodedPicture& /*out*/) {
    return false;
}
bool PictureLoader::WaitTake(DecodedPicture& /*out*/) { return false; }
void PictureLoader::Forget() {}
void PictureLoader::Work() {}

#else

PictureLoader::PictureLoader() {
    // Two, so that a large picture does not hold up the small ones behind it.
    // SDL's own threads: SDL frees what it keeps for a thread (its error text)
    // only when one of its threads ends.
    for (int i = 0; i < 2; ++i) {
        SDL_Thread* t = SDL_CreateThread(
            [](void* self) {
                static_cast<PictureLoader*>(self)->Work();
                return 0;
            },
            "nf-pictures", this);
        if (t != nullptr) threads_.push_back(t);
    }
}

PictureLoader::~PictureLoader() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (SDL_Thread* t : threads_)
        SDL_WaitThread(t, nullptr);
}

bool PictureLoader::Available() { return true; }

bool PictureLoader::Ask(const std::string& file) {
    {
        const std::lock_guard lock(mutex_);
        if (!asked_.insert(file).second) return false;
        todo_.push_back(file);
    }
    wake_.notify_one();
    return true;
}

bool PictureLoader::Take(DecodedPicture& out) {
    const std::lock_guard lock(mutex_);
    if (done_.empty()) return false;
    out = std::move(done_.front());
    done_.pop_front();
    return true;
}

bool PictureLoader::DecodeOne(std::vector<std::uint8_t>& fileBytes, DecodedPicture& out) {
    std::string file;
    {
        const std::lock_guard lock(mutex_);
        if (todo_.empty()) return false;
        file = std::move(todo_.front());
        todo_.pop_front();
    }
    DecodePicture(file, fileBytes, out);
    return true;
}

bool PictureLoader::WaitTake(DecodedPicture& out) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return !done_.empty() || (todo_.empty() && busy_ == 0); });
    if (done_.empty()) return false;
    out = std::move(done_.front());
    done_.pop_front();
    return true;
}

void PictureLoader::Forget() {
    const std::lock_guard lock(mutex_);
    todo_.clear();
    done_.clear();
    asked_.clear();
}

void PictureLoader::Work() {
    std::vector<std::uint8_t> fileBytes;
    for (;;) {
        std::string file;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !todo_.empty(); });
            if (stop_) return;
            file = std::move(todo_.front());
            todo_.pop_front();
            ++busy_;
        }
        DecodedPicture picture;
        DecodePicture(file, fileBytes, picture);
        {
            const std::lock_guard lock(mutex_);
            --busy_;
            // Forgotten meanwhile: a scene change came first.
            if (asked_.count(file) != 0) done_.push_back(std::move(picture));
        }
        finished_.notify_all();
    }
}

#endif

}  // namespace Engine
