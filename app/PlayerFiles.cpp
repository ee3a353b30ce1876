#include "PlayerFiles.h"

#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

namespace Tovarin::Nestfall {
namespace {

namespace fs = std::filesystem;

constexpr int kOldLogsKept = 2;
// Bindings and pad mappings are a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxPlayerFileBytes = std::size_t{16} << 20;
constexpr const char* kLogStem = "nestfall";

// nestfall.log, nestfall.1.log, nestfall.2.log: this run's and the ones before.
std::vector<std::string> LogNames() {
    std::vector<std::string> names{std::string(kLogStem) + ".log"};
    for (int n = 1; n <= kOldLogsKept; ++n)
        names.push_back(std::string(kLogStem) + "." + std::to_string(n) + ".log");
    return names;
}

// Earlier versions kept the logs beside the save. They move once, when the state
// folder has none of its own yet, so a bug report still finds the runs before.
// Returns the names moved.
std::vector<std::string> MoveOldLogs(const fs::path& from, const fs::path& to) {
    std::vector<std::string> moved;
    std::error_code ec;
    if (from == to || fs::exists(to / LogNames().front(), ec)) return moved;
    for (const std::string& name : LogNames()) {
        const fs::path old = from / name;
        if (!fs::is_regular_file(old, ec)) continue;
        fs::rename(old, to / name, ec);
        if (ec) {
            // Another file system: copy, then remove the original.
            ec.clear();
            fs::copy_file(old, to / name, fs::copy_options::overwrite_existing, ec);
            if (!ec) fs::remove(old, ec);
        }
        if (!ec) moved.push_back(name);
    }
    return moved;
}

}  // namespace

PlayerFiles SetUpPlayerFiles(const Engine::UserFolders& folders, const std::string& saveDir) {
    PlayerFiles files{saveDir.empty() ? folders.Data : saveDir,
                      folders.Config,
                      saveDir.empty() ? folders.State : saveDir,
                      {}};
    if (files.StateFolder.empty()) files.StateFolder = files.DataFolder;
    if (files.DataFolder.empty()) {
        Engine::Log::Warning("No home folder: progress and the log are not kept");
        return files;
    }
    std::error_code ec;
    fs::create_directories(files.DataFolder, ec);
    if (ec || !fs::is_directory(files.DataFolder, ec)) {
        Engine::Log::Warning("Cannot use the folder {0} ({1}): progress and screenshots are not kept",
                             files.DataFolder, ec ? ec.message() : std::string("it is not a folder"));
        files.DataFolder.clear();
    }
    ec.clear();
    fs::create_directories(files.StateFolder, ec);
    if (ec || !fs::is_directory(files.StateFolder, ec)) {
        Engine::Log::Warning("Cannot use the folder {0} ({1}): the log is not kept", files.StateFolder,
                             ec ? ec.message() : std::string("it is not a folder"));
        files.StateFolder.clear();
        return files;
    }
    const std::vector<std::string> moved = saveDir.empty() && !files.DataFolder.empty()
                                               ? MoveOldLogs(files.DataFolder, files.StateFolder)
                                               : std::vector<std::string>{};
    const std::string log = (fs::path(files.StateFolder) / LogNames().front()).string();
    if (Engine::Log::StartLogFile(log, kOldLogsKept)) files.LogFile = log;
    if (!moved.empty()) {
        std::string names;
        for (const std::string& name : moved)
            names += (names.empty() ? "" : ", ") + name;
        Engine::Log::Info("Moved the logs of earlier runs ({0}) from {1} to {2}", names, files.DataFolder,
                          files.StateFolder);
    }
    return files;
}

bool ReadPlayerFile(const std::string& path, std::string& text) {
    std::string reason;
    switch (Engine::ReadWholeFile(path, text, reason, kMaxPlayerFileBytes)) {
        case Engine::FileRead::Ok: return true;
        case Engine::FileRead::Missing: return false;
        case Engine::FileRead::Failed: break;
    }
    // A folder on the way that is a file, or a loop, is as good as no file, but said.
    Engine::Log::Warning("Cannot read {0} ({1}); going on without it", path, reason);
    return false;
}

std::string TakeScreenshot(Engine::Platform& platform, const std::string& dataFolder) {
    if (dataFolder.empty()) return {};
    const fs::path folder = fs::path(dataFolder) / "screenshots";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    // Two presses within a second get their own files.
    fs::path path = folder / (std::string("nestfall_") + stamp + ".png");
    for (int n = 2; fs::exists(path, ec); ++n)
        path = folder / (std::string("nestfall_") + stamp + "_" + std::to_string(n) + ".png");
    if (!platform.SaveScreenshot(path.string())) return {};
    Engine::Log::Info("Screenshot saved to {0}", path.string());
    return path.string();
}

}  // namespace Tovarin::Nestfall
