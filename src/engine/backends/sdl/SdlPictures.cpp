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
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    const std::uint8_t* alpha = picture.Pixels.get() + 3;
#else
    const std::uint8_t* alpha = picture.Pixels.get();
#endif
    return AnalyseOpacity(alpha, picture.Width, picture.Height, 4, picture.Width * 4);
}

}  // namespace

bool DecodePicture(const std::string& file, std::vector<std::uint8_t>& fileBytes, DecodedPicture& out) {
    out.File = file;
    out.Error.clear();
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
    // Pictures with a palette are converted the long way first.
    SDL_Surface* source = loaded;
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
        source = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (source == nullptr) {
            out.Error = SDL_GetError();
            return false;
        }
    }
    out.Width = source->w;
    out.Height = source->h;
    const std::size_t bytes = static_cast<std::size_t>(out.Width) * 4 * static_cast<std::size_t>(out.Height);
    // A buffer kept between loads where it can be: fresh memory is cleared page by
    // page before it is written.
    if (bytes > out.Capacity) {
#if defined(__EMSCRIPTEN__)
        // The same, where the standard library (emscripten's libc++ 13) lacks it.
        out.Pixels.reset(new std::uint8_t[bytes]);
#else
        out.Pixels = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
#endif
        out.Capacity = bytes;
    }
    const bool converted =
        SDL_ConvertPixels(out.Width, out.Height, source->format->format, source->pixels, source->pitch,
                          SDL_PIXELFORMAT_ARGB8888, out.Pixels.get(), out.Width * 4) == 0;
    if (!converted) out.Error = SDL_GetError();
    SDL_FreeSurface(source);
    if (!converted) return false;
    out.Opacity = OpacityOf(file, fileBytes, out);
    return true;
}

#if defined(__EMSCRIPTEN__)

PictureLoader::PictureLoader() = default;
PictureLoader::~PictureLoader() = default;
bool PictureLoader::Available() { return false; }
bool PictureLoader::Ask(const std::string& /*file*/) { return false; }
bool PictureLoader::Take(DecodedPicture& /*out*/) { return false; }
void PictureLoader::Forget() {}
void PictureLoader::Work() {}

#else

PictureLoader::PictureLoader() {
    // Two, so that a large picture does not hold up the small ones behind it.
    for (int i = 0; i < 2; ++i)
        threads_.emplace_back([this] { Work(); });
}

PictureLoader::~PictureLoader() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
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
        }
        DecodedPicture picture;
        DecodePicture(file, fileBytes, picture);
        const std::lock_guard lock(mutex_);
        // Forgotten meanwhile: a scene change came first.
        if (asked_.count(file) != 0) done_.push_back(std::move(picture));
    }
}

#endif

}  // namespace Engine
