/*
 * Checks that a sorting group makes its subtree draw as one block at the group's order, whatever
 * orders the sprites inside have. The fixture builds two groups of two sprites and marks each
 * sprite through its red channel. DrawOrder builds the draw list and turns those colours back into
 * a string such as "a0a1b0b1", first drawn first, which the test compares after changing or
 * disabling a group.
 */
#include "engine/anim/SortingGroup.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/anim/AnimFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

// Two cut scenes stacked like the player's: each a group over its own sprites,
// whose inner orders would interleave them without the groups.
struct SortingGroupTest : ::testing::Test {
    SortingGroupTest() {
        ctx.GetResources().SetAssetRoot(folder.Path());
        folder.WritePng("panel.png", 16, 16);
        ctx.CreateGameObject("Camera")->AddComponent<Camera>();
        older = MakeScene("Older", 1000, 'a', {5, 90});
        newer = MakeScene("Newer", 1001, 'b', {-3, 10});
    }

    SortingGroup* MakeScene(const char* name, int order, char tag, std::initializer_list<int> inner) {
        GameObject* root = ctx.CreateGameObject(name);
        auto* group = root->AddComponent<SortingGroup>(order);
        int i = 0;
        for (int o : inner) {
            GameObject* part =
                ctx.CreateGameObject(std::string(1, tag) + std::to_string(i), &root->GetTransform());
            auto* sr = part->AddComponent<SpriteRenderer>(LoadSprite(ctx, "panel.png"));
            sr->SetSortingOrder(o);
            // The red channel tells the parts apart in the draw list.
            sr->SetColor(
                {static_cast<float>(tag - 'a') * 0.5f + static_cast<float>(i) * 0.1f, 1.0f, 1.0f, 1.0f});
            ++i;
        }
        return group;
    }

    std::string DrawOrder() {
        DrawList list;
        BuildDrawList(ctx, {1920.0f, 1080.0f}, list);
        std::string out;
        // No pass gives an empty string, which fails the comparison instead of reading past the
        // end.
        if (list.Passes().empty()) return out;
        for (const DrawCommand& c : list.Passes()[0].Commands) {
            // The four red values are 0.0 and 0.1 for scene a, 0.5 and 0.6 for scene b, so 0.45
            // lies between the scenes. For 0.6 the part is (0.6 - 0.5) * 10 + 0.5 = 1.5, cut to 1;
            // the added half absorbs float error.
            const int scene = c.Color.r >= 0.45f ? 1 : 0;
            const int part = static_cast<int>((c.Color.r - 0.5f * static_cast<float>(scene)) * 10.0f + 0.5f);
            out += static_cast<char>('a' + scene);
            out += static_cast<char>('0' + part);
        }
        return out;
    }

    // Order matters here: ctx is bound from w, so w must be declared first, and the folder is
    // destroyed after the world that loads from it.
    AnimTest::TempFolder folder;
    AnimTest::World w;
    Context& ctx = w.Ctx();
    SortingGroup* older = nullptr;
    SortingGroup* newer = nullptr;
};

TEST_F(SortingGroupTest, GroupOrderKeepsEachSubtreeTogether) {
    EXPECT_EQ(DrawOrder(), "a0a1b0b1") << "the newer scene draws on top, whole";
    older->SetSortingOrder(1002);
    EXPECT_EQ(DrawOrder(), "b0b1a0a1");
    // Scene a's sprites now sort by their own 5 and 90, while scene b still moves as one block at
    // 50 and lands between them.
    older->SetEnabled(false);
    newer->SetSortingOrder(50);
    EXPECT_EQ(DrawOrder(), "a0b0b1a1") << "without their group the sprites sort on their own";
}

}  // namespace
