// The progress store on any file where its database should be: it opens (moving
// a damaged file aside) or says why not, reads, takes a change and closes.
#include <filesystem>

#include "FuzzSupport.h"
#include "engine/prefs/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::QuietLog();
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(FuzzSupport::ScratchFolder()) / "prefs";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    FuzzSupport::WriteScratch("prefs/" + std::string(Engine::Prefs::kFileName), data, size);
    {
        Engine::Prefs prefs;
        prefs.Open(folder.string());
        (void)prefs.GetInt("BestScore", 0, 1 << 30, 0);
        (void)prefs.GetFloat("BGMVolume", 0.0f, 1.0f, 1.0f);
        (void)prefs.GetString("EquipClothes");
        prefs.SetInt("Egg_0", 1);
        prefs.Commit();
    }
    return 0;
}
