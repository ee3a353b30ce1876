#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

// Game code includes the physics headers; none of them may bring Box2D along.
// Box2D belongs in the .cpp files and in *_local.h, which public headers never include.
TEST(PhysicsHeaders, PublicHeadersExposeNoBox2D) {
    namespace fs = std::filesystem;
    // The source tree as the build saw it; __FILE__ may be relative to another folder.
    const fs::path dir = fs::path(NF_SOURCE_DIR) / "src" / "engine" / "physics";
    ASSERT_TRUE(fs::is_directory(dir)) << "physics sources not found at " << dir;

    const std::regex box2d(R"(box2d/|\bb2[A-Z_]\w*)");
    const std::regex local(R"(#include\s+"[^"]*_local\.h")");
    int headers = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".h" || name.ends_with("_local.h")) continue;
        ++headers;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            EXPECT_FALSE(std::regex_search(line, box2d)) << name << ":" << n << ": " << line;
            EXPECT_FALSE(std::regex_search(line, local)) << name << ":" << n << ": " << line;
        }
    }
    EXPECT_GT(headers, 0) << "no public headers found in " << dir;
}

}  // namespace
