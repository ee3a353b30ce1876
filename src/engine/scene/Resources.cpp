/*
 * Maps prefab paths to recipes and asset names to files on disk. Registered prefabs are owned by a
 * sorted map, and Load and LoadAll hand out plain pointers into it; a prefab builds its dormant
 * object on the first Peek and destroys it with itself. Every file request goes through AssetPath,
 * which rejects suspicious names and then compares real locations with links followed, using
 * CanonicalAsset. ListAssets and ReadText build on that result. The const methods fill mutable
 * caches of real folder paths, which hold only for the current asset root.
 */
#include "engine/scene/Resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/scene/Context.h"

namespace fs = std::filesystem;

namespace Engine {

Prefab::Prefab(Context& context, std::string path, Recipe recipe)
    : context_(context), path_(std::move(path)), recipe_(std::move(recipe)) {
    // The name is what follows the last slash, so "Manager/Database" gives "Database"; a path
    // without a slash is its own name.
    const auto slash = path_.find_last_of('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

Prefab::~Prefab() {
    // The context is asked first, so it must outlive its prefabs. During shutdown the copy is left
    // to the context.
    if (peeked_ != nullptr && !context_.ShuttingDown()) context_.Destroy(peeked_);
}

GameObject& Prefab::Peek() const {
    // Built once and then shared: each caller gets the same object, so a change made through the
    // reference shows up in later peeks.
    if (peeked_ == nullptr) peeked_ = context_.BuildFromPrefab(*this, nullptr, -2);
    return *peeked_;
}

// Walks both strings in step, taking a digit run on both sides as one number and anything else
// character by character. "Egg_2" against "Egg_10" reaches the runs "2" and "10", and the shorter
// run is the smaller number. Runs are never converted to integers, so their length cannot
// overflow.
bool NaturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (da && db) {
            std::size_t ei = i;
            std::size_t ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei])) != 0)
                ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej])) != 0)
                ++ej;
            // Compare by value: strip leading zeros, then longer is larger.
            std::string_view na = a.substr(i, ei - i);
            std::string_view nb = b.substr(j, ej - j);
            // One digit is always left, so "000" becomes "0" rather than an empty run.
            while (na.size() > 1 && na.front() == '0')
                na.remove_prefix(1);
            while (nb.size() > 1 && nb.front() == '0')
                nb.remove_prefix(1);
            if (na.size() != nb.size()) return na.size() < nb.size();
            // With equal lengths and no leading zeros, text order is the same as numeric order.
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // At least one string is used up here, so the one with nothing left sorts first.
    if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
    // Reached when the strings differ at most in leading zeros, as "a01" and "a1" do; plain text
    // order then breaks the tie, so different strings never count as equal.
    return a < b;
}

Resources::Resources(Context& context) : context_(context) {}

Resources::~Resources() = default;

void Resources::SetAssetRoot(std::string folder) {
    assetRoot_ = std::move(folder);
    // Both caches were worked out from the old root and would judge new paths against the wrong
    // folder.
    canonicalRoot_.clear();
    canonicalFolders_.clear();
}

void Resources::RegisterPrefab(const std::string& path, Prefab::Recipe recipe) {
    // Replacing an entry destroys the old Prefab and its dormant copy, so pointers from an earlier
    // Load of that path become invalid.
    prefabs_[path] = std::make_unique<Prefab>(context_, path, std::move(recipe));
}

const Prefab* Resources::Load(std::string_view path) const {
    auto it = prefabs_.find(path);
    return it != prefabs_.end() ? it->second.get() : nullptr;
}

std::vector<const Prefab*> Resources::LoadAll(std::string_view folder) const {
    std::string prefix(folder);
    // The added slash keeps "Egg" from matching "Eggs/A". An empty folder stays an empty prefix,
    // which matches every registered path that is not empty.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<const Prefab*> out;
    for (const auto& [path, prefab] : prefabs_) {
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) {
            out.push_back(prefab.get());
        }
    }
    // The map is sorted as plain text, which puts "Egg_10" before "Egg_2", so the result needs its
    // own sort.
    std::sort(out.begin(), out.end(),
              [](const Prefab* a, const Prefab* b) { return NaturalLess(a->Path(), b->Path()); });
    return out;
}

std::optional<std::string> Resources::AssetPath(std::string_view relative) const {
    const fs::path rel{std::string(relative)};
    bool bad = relative.empty() || rel.is_absolute() || relative.find('\0') != std::string::npos ||
               relative.find('\\') != std::string::npos;
    for (const auto& part : rel) {
        // Any ".." part is refused, even in "a/../b", which would stay inside the folder.
        if (part == "..") bad = true;
    }
    if (!bad) {
        // A link inside the asset folder must not lead out of it either. The
        // folders' real places are kept; the file itself is looked at every time.
        std::error_code ec;
        if (canonicalRoot_.empty()) canonicalRoot_ = fs::weakly_canonical(fs::path(assetRoot_), ec).string();
        const fs::path root(canonicalRoot_);
        const fs::path full = CanonicalAsset(rel, ec);
        if (!ec) {
            // Compares whole path components, not characters: for the root "/data/assets",
            // "/data/assets2/x" stops at "assets" against "assets2" and is refused, although the
            // text begins alike.
            auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
            if (rootEnd != root.end()) bad = true;
        }
    }
    if (bad) {
        Log::Error("Asset path refused, it leaves the asset folder: {0}", relative);
        return std::nullopt;
    }
    // The caller gets the root joined with the name as given; the resolved path served only for
    // the check.
    return (fs::path(assetRoot_) / rel).string();
}

// Resolves the parent folder once per distinct folder and adds the file name to it: "audio/a.wav"
// and "audio/b.wav" share the entry for "audio".
fs::path Resources::CanonicalAsset(const fs::path& relative, std::error_code& ec) const {
    const fs::path whole = fs::path(assetRoot_) / relative;
    const std::string folder = relative.parent_path().generic_string();
    auto it = canonicalFolders_.find(folder);
    if (it == canonicalFolders_.end()) {
        const fs::path real = fs::weakly_canonical(whole.parent_path(), ec);
        if (ec) return {};
        // Only a folder that is there is kept: one made later must be looked at again.
        if (!fs::is_directory(real, ec)) return fs::weakly_canonical(whole, ec);
        it = canonicalFolders_.emplace(folder, real.string()).first;
    }
    // The file itself may be a link: then it is followed as a whole.
    if (fs::is_symlink(whole, ec)) return fs::weakly_canonical(whole, ec);
    ec.clear();  // a file that is not there is judged by its name, as before
    return fs::path(it->second) / relative.filename();
}

std::vector<std::string> Resources::ListAssets(std::string_view folder,
                                               const std::vector<std::string>& extensions) const {
    std::vector<std::string> out;
    const auto base = AssetPath(folder);
    if (!base) return out;
    std::error_code ec;
    if (!fs::is_directory(*base, ec)) return out;
    // The error_code forms end the walk on a failure instead of throwing, and what was found so
    // far is still sorted and returned.
    for (fs::recursive_directory_iterator it(*base, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        // The file's extension was lowered above, so the list must hold lower-case entries with
        // the dot; "A.WAV" then matches ".wav". An empty list accepts every file.
        if (!extensions.empty() && std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) {
            continue;
        }
        // Names are relative to the asset root, not to the folder asked for: listing "sfx" gives
        // "sfx/a.wav".
        out.push_back(fs::relative(it->path(), assetRoot_, ec).generic_string());
    }
    std::sort(out.begin(), out.end(),
              [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
    return out;
}

bool Resources::ReadText(std::string_view relative, std::string& out) const {
    const auto path = AssetPath(relative);
    if (!path) return false;
    // Binary mode keeps line endings as they are in the file. On either failure the caller's
    // string is left untouched.
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Error("Asset file missing or unreadable: {0}", relative);
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

}  // namespace Engine
