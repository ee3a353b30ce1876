#pragma once
// A fresh folder under the system's temporary folder, removed with everything in
// it when the test is done.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace TestSupport {

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "nf-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view relative) const {
        return std::filesystem::path(path_) / relative;
    }
    /// Writes `text` to a file under the folder, making the folders on the way.
    void WriteText(std::string_view relative, std::string_view text) const {
        const auto file = *this / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::string path_;
};

}  // namespace TestSupport
