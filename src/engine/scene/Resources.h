#pragma once
// Templates and asset files by path. Templates are recipes registered by the
// content ("Egg/Egg_0" -> a function that builds the object); asset files live
// under one asset folder, and no path may lead out of it.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"

namespace Engine {

class Context;

/// A template: builds one object tree on a root that the context has created.
class Prefab {
public:
    using Recipe = std::function<void(GameObject& root)>;

    Prefab(Context& context, std::string path, Recipe recipe);
    ~Prefab();
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    const std::string& Path() const { return path_; }
    /// The last segment of the path; instances are named after it.
    const std::string& Name() const { return name_; }
    const Recipe& GetRecipe() const { return recipe_; }

    /// A dormant copy for reading the template's settings. It is never awake,
    /// belongs to no scene and is not found by lookups.
    GameObject& Peek() const;

private:
    Context& context_;
    std::string path_;
    std::string name_;
    Recipe recipe_;
    mutable GameObject* peeked_ = nullptr;
};

/// Orders "Egg_2" before "Egg_10": digit runs compare by value.
bool NaturalLess(std::string_view a, std::string_view b);

class Resources {
public:
    explicit Resources(Context& context);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    void SetAssetRoot(std::string folder);
    const std::string& AssetRoot() const { return assetRoot_; }

    /// Registers (or replaces) the template at `path`, such as "Manager/Database".
    void RegisterPrefab(const std::string& path, Prefab::Recipe recipe);
    /// nullptr when no template has that path.
    const Prefab* Load(std::string_view path) const;
    /// Every template under `folder` (any depth), in natural order of their paths.
    std::vector<const Prefab*> LoadAll(std::string_view folder) const;

    /// The template's component of type T (on its root), read from its dormant copy.
    template <typename T>
    T* Load(std::string_view path) const;
    template <typename T>
    std::vector<T*> LoadAll(std::string_view folder) const;

    /// Full path of an asset file. A path that is absolute or would leave the asset
    /// folder is refused with an error line; a missing file is not an error here.
    std::optional<std::string> AssetPath(std::string_view relative) const;
    /// Relative paths of the files under `folder` whose extension (".wav") is listed,
    /// in natural order.
    std::vector<std::string> ListAssets(std::string_view folder,
                                        const std::vector<std::string>& extensions) const;
    /// Reads a whole text asset; false (with an error line) when it cannot be read.
    bool ReadText(std::string_view relative, std::string& out) const;

private:
    Context& context_;
    // `relative` under the asset folder with every link followed.
    std::filesystem::path CanonicalAsset(const std::filesystem::path& relative, std::error_code& ec) const;
    std::string assetRoot_ = "assets";
    // The asset folder and the folders under it with every link followed, as
    // AssetPath found them: a scene asks for hundreds of files in a few folders.
    mutable std::string canonicalRoot_;
    mutable std::unordered_map<std::string, std::string> canonicalFolders_;
    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> prefabs_;
};

template <typename T>
T* Resources::Load(std::string_view path) const {
    const Prefab* prefab = Load(path);
    return prefab != nullptr ? prefab->Peek().GetComponent<T>() : nullptr;
}

template <typename T>
std::vector<T*> Resources::LoadAll(std::string_view folder) const {
    std::vector<T*> out;
    for (const Prefab* prefab : LoadAll(folder)) {
        if (T* t = prefab->Peek().GetComponent<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace Engine
