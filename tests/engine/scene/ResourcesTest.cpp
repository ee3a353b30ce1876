/*
 * Checks that prefab templates load by path or folder without waking, that asset paths cannot lead
 * out of the asset folder, and that numbered names sort by number. Kind carries a value and counts
 * its Awake calls, which tells a sleeping template from a live copy.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "support/Harness.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class Kind : public Component {
public:
    int value = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
};

TEST(Resources, TemplatesLoadByPathAndFolderInNaturalOrder) {
    TestSupport::Harness h;
    Resources& res = h.Ctx().GetResources();
    // Registered out of order on purpose: as plain text Egg_10 would come before Egg_2, so the
    // sorted result shows numeric order.
    for (int i : {10, 2, 0, 1}) {
        res.RegisterPrefab("Egg/Egg_" + std::to_string(i), [i](GameObject& root) {
            root.AddComponent<Kind>()->value = i;
            root.GetTransform().SetLocalScale({2, 2, 1});
        });
    }
    res.RegisterPrefab("Eggs/Other", [](GameObject&) {});
    std::vector<int> order;
    for (Kind* k : res.LoadAll<Kind>("Egg"))
        order.push_back(k->value);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 10}));
    EXPECT_EQ(res.Load("Egg/Egg_3"), nullptr);

    Kind* tmpl = res.Load<Kind>("Egg/Egg_2");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->awakes, 0) << "a template's copy never wakes";
    EXPECT_EQ(h.Ctx().FindObjectOfType<Kind>(true), nullptr) << "nor is it found";

    // Given a component, Instantiate copies its whole object and returns the matching component of
    // the copy, awake and with the builder's values.
    Kind* copy = h.Ctx().Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, tmpl);
    EXPECT_EQ(copy->value, 2);
    EXPECT_EQ(copy->awakes, 1);
    EXPECT_EQ(copy->GetGameObject().Name(), "Egg_2");
    EXPECT_EQ(copy->GetTransform().LocalScale(), (Vector3{2, 2, 1}));
}

TEST(Resources, AssetPathsNeverLeaveTheAssetFolder) {
    TestSupport::Harness h;
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("nf_assets_" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    std::ofstream(root / "data" / "a.json") << "{}";
    // A path through this link looks as if it stays inside the root, so only resolving the link
    // shows that it leaves.
    fs::create_directory_symlink("/", root / "escape");
    // A file link out of a folder already looked at (a.json is read first).
    fs::create_symlink("/etc/hostname", root / "data" / "out.json");
    Resources& res = h.Ctx().GetResources();
    res.SetAssetRoot(root.string());

    std::string text;
    EXPECT_TRUE(res.ReadText("data/a.json", text));
    EXPECT_EQ(text, "{}");
    for (const char* bad :
         {"../secret", "data/../../x", "/etc/passwd", "escape/etc/passwd", "data/out.json", ""}) {
        LogCapture log;
        EXPECT_FALSE(res.AssetPath(bad).has_value()) << bad;
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "leaves the asset folder")) << bad;
    }
    // The path check only asks where a path leads; whether the file exists is left to ReadText,
    // which reports it.
    EXPECT_TRUE(res.AssetPath("data/missing.json").has_value()) << "missing is not refused";
    LogCapture log;
    EXPECT_FALSE(res.ReadText("data/missing.json", text));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "data/missing.json"));
    // remove_all deletes links themselves and does not follow them, so the link to "/" does no
    // harm here.
    fs::remove_all(root);
}

TEST(Resources, NaturalOrder) {
    EXPECT_TRUE(NaturalLess("Egg_2", "Egg_10"));
    EXPECT_FALSE(NaturalLess("Egg_10", "Egg_2"));
    EXPECT_TRUE(NaturalLess("HCutScene_09", "HCutScene_10"));
    EXPECT_TRUE(NaturalLess("a", "b"));
    // Equal names are not less than each other, as sorting requires of a comparison.
    EXPECT_FALSE(NaturalLess("x1", "x1"));
}

}  // namespace
