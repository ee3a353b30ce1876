#pragma once
// Pictures read for the SDL back end: a PNG decoded into ARGB8888 pixels with its
// opacity (from the side file the asset generator wrote, or worked out), on any
// thread; and a worker thread that does that ahead of need.
#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/base/PictureOpacity.h"

namespace Engine {

struct DecodedPicture {
    struct FreeSurface {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::string File;
    std::unique_ptr<SDL_Surface, FreeSurface> Surface;  // its pixels: ARGB8888, whatever its format says
    int Width = 0;
    int Height = 0;
    PictureOpacity Opacity;
    std::string Error;  // why it could not be read; empty when it was
};

/// Reads `file` into `out`, reusing `fileBytes` for the file itself. False, with out.Error, when it cannot be
/// read.
bool DecodePicture(const std::string& file, std::vector<std::uint8_t>& fileBytes, DecodedPicture& out);

/// Decodes pictures asked for on two threads of its own. Where there are no threads
/// (the browser build) it does nothing and Available() is false.
class PictureLoader {
public:
    PictureLoader();
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    static bool Available();
    /// Queues `file` unless it was asked for already (since the last Forget): false then.
    bool Ask(const std::string& file);
    /// A picture decoded since; false when none is ready.
    bool Take(DecodedPicture& out);
    /// Decodes one queued picture on the calling thread, beside the loader's own;
    /// false when none is queued.
    bool DecodeOne(std::vector<std::uint8_t>& fileBytes, DecodedPicture& out);
    /// A picture decoded since, waiting for one being decoded; false at once when
    /// none is queued or being decoded.
    bool WaitTake(DecodedPicture& out);
    /// Drops what is queued and what is done, and forgets what was asked.
    void Forget();

private:
    void Work();

#if !defined(__EMSCRIPTEN__)
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;  // a picture is done
    int busy_ = 0;                      // pictures being decoded
    std::deque<std::string> todo_;
    std::deque<DecodedPicture> done_;
    std::set<std::string> asked_;
    bool stop_ = false;
    std::vector<SDL_Thread*> threads_;  // SDL's, which free SDL's data for them as they end
#endif
};

}  // namespace Engine
