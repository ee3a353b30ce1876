#pragma once
// Recorded runs. A replay file holds what the game needs to play a run again
// exactly: the game's version, the seed, the first scene, the save as it was at
// the start, and every frame's device state, frame time and screen size.
//
// Text, one item per line, so a damaged file is reported by line:
//   nestfall-replay <format> <game version>
//   start {"seed":N,"scene":N,"prefs":[[key,"i"|"f"|"s",value],...]}
//   <repeat> <dt> <w> <h> <keys> <pads> <6 axes> <mouse buttons> <x> <y> <focus> <touches> [<id> <x> <y>]...
//   game <n> <end frame> <score> <eggs of each kind put into play, Egg_0 first, comma-separated>
//   end <frames>
// Floats are written in hexadecimal so they read back bit for bit; a frame line
// stands for <repeat> identical frames in a row. The game lines (one per finished
// game, from format 2 on) are what a replay must reach again; format 1 files have
// none and still play, unchecked.
#include <bitset>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameWatch.h"
#include "PlatformWrapper.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"

namespace Tovarin::Nestfall {

struct ReplayStart {
    std::uint32_t Seed = 0;
    int Scene = 0;
    std::vector<std::pair<std::string, Engine::Prefs::Value>> Prefs;
};

struct ReplayFrame {
    float Seconds = 0.0f;
    Engine::Vector2 Screen{};
    Engine::InputState Input;
};

/// Empties `prefs` and fills it with the save the recorded run started from.
void RestoreSave(Engine::Prefs& prefs, const ReplayStart& start);

/// A fresh temporary save folder for a replay run without --save-dir, removed
/// when done, so a replay never changes the player's progress. When none can be
/// made (TMPDIR missing, a file, unsearchable) Path() is empty after a warning
/// naming the folder, and the replay plays on a save in memory.
class ReplaySaveFolder {
public:
    ReplaySaveFolder();
    ~ReplaySaveFolder();
    ReplaySaveFolder(const ReplaySaveFolder&) = delete;
    ReplaySaveFolder& operator=(const ReplaySaveFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

/// The version written into replay files; files from kOldestReplayFormat on are
/// read, others refused.
constexpr int kReplayFormat = 2;
constexpr int kOldestReplayFormat = 1;

/// Makes SIGTERM, SIGINT and SIGHUP end the run at the next frame, so temporary
/// files are removed on the way out; a second signal ends it at once.
void StopOnTerminationSignals();
/// The signal that asked the run to stop, or 0.
int StopSignal();

/// Compares a replay's finished games with the recorded ones. Empty when they
/// match; otherwise what differs first, naming the game and the frame.
std::string CompareResults(const std::vector<GameResult>& recorded, const std::vector<GameResult>& replayed,
                           long long framesPlayed);

/// Wraps a platform and writes every frame's input (after any bot has laid its
/// own over the devices) to a file.
class RecordingPlatform : public PlatformWrapper {
public:
    /// nullptr, with the reason in `error`, when the file cannot be written.
    static std::unique_ptr<RecordingPlatform> Create(std::unique_ptr<Engine::Platform> inner,
                                                     const std::string& path, const std::string& gameVersion,
                                                     std::string* error);
    ~RecordingPlatform() override;

    /// Writes the start of the run; call once before the first frame.
    void Start(const ReplayStart& start);
    /// Writes the finished games and the end, and closes the file. False, with the
    /// reason in `error`, when any write or the close failed (a full disk): the
    /// partial file is then removed. Later calls do nothing and return true.
    bool Finish(const std::vector<GameResult>& results, std::string* error);

    float NextFrameSeconds(int targetFrameRate) override;
    void PollInput(Engine::InputState& state) override;

private:
    RecordingPlatform(std::unique_ptr<Engine::Platform> inner, std::ofstream out, std::string path);
    void Flush();
    void CheckStream();

    std::ofstream out_;
    std::string path_;
    std::string writeError_;  // the first failed write, or empty
    bool finished_ = false;
    ReplayFrame pending_;
    long long repeat_ = 0;
    long long frames_ = 0;
    float seconds_ = 0.0f;
};

/// Wraps a platform and feeds it a recorded run instead of its devices; the
/// window still shows the game and can be closed. Quits after the last frame.
class ReplayPlatform : public PlatformWrapper {
public:
    /// nullptr, with a message for the player in `error`, when the file cannot be
    /// read, is damaged, or comes from another version of the game.
    static std::unique_ptr<ReplayPlatform> Create(std::unique_ptr<Engine::Platform> inner,
                                                  const std::string& path, const std::string& gameVersion,
                                                  std::string* error);
    ~ReplayPlatform() override;

    const ReplayStart& Start() const { return start_; }
    long long FrameCount() const { return total_; }
    long long FramesPlayed() const { return played_; }
    int Format() const { return format_; }
    /// The recorded games (none in a format 1 file).
    const std::vector<GameResult>& Results() const { return results_; }

    float NextFrameSeconds(int targetFrameRate) override;
    void PollInput(Engine::InputState& state) override;
    /// The screen size the recorded run saw, so pointer positions mean the same.
    Engine::Vector2 ScreenSize() const override;
    void RequestResolution(int w, int h, bool full) override;
    bool QuitRequested() const override;

private:
    explicit ReplayPlatform(std::unique_ptr<Engine::Platform> inner) : PlatformWrapper(std::move(inner)) {}

    ReplayStart start_;
    struct Run {
        long long Count = 0;  // identical frames in a row
        ReplayFrame Frame;
    };
    const ReplayFrame* Peek() const;

    std::vector<Run> runs_;
    std::vector<GameResult> results_;
    int format_ = kReplayFormat;
    long long total_ = 0;
    std::size_t run_ = 0;  // the run of the frame the next poll plays
    long long inRun_ = 0;  // frames of that run already played
    long long played_ = 0;
    const ReplayFrame* screen_ = nullptr;  // whose screen size is reported
};

}  // namespace Tovarin::Nestfall
