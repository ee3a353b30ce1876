#include "PlayerFiles.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

namespace Tovarin::Nestfall {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOrg = "Tovarin";
constexpr const char* kApp = "Nestfall";
constexpr int kOldLogsKept = 2;
// Bindings and pad mappings are a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxPlayerFileBytes = std::size_t{16} << 20;

}  // namespace

PlayerFiles SetUpPlayerFiles(Engine::Platform& platform, const std::string& saveDir) {
    const Engine::UserFolders folders = platform.Folders(kOrg, kApp);
    PlayerFiles files{saveDir.empty() ? folders.Data : saveDir, folders.Config};
    if (files.DataFolder.empty()) {
        Engine::Log::Warning("No home folder: progress and the log are not kept");
        return files;
    }
    std::error_code ec;
    fs::create_directories(files.DataFolder, ec);
    if (ec || !fs::is_directory(files.DataFolder, ec)) {
        Engine::Log::Warning(
            "Cannot use the folder {0} ({1}): progress, the log and screenshots are not kept",
            files.DataFolder, ec ? ec.message() : std::string("it is not a folder"));
        files.DataFolder.clear();
        return files;
    }
    Engine::Log::StartLogFile((fs::path(files.DataFolder) / "nestfall.log").string(), kOldLogsKept);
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
