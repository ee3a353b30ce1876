// Values that used to slip through: gallery numbers out of range, clear flags the
// game never writes, a damaged opening animation; and the notice a player sees
// while progress is not being saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/Kit.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "gallery/OmakePopupCG.h"
#include "gallery/OmakeUI.h"
#include "game/TitleHarness.h"
#include "support/EnvGuard.h"
#include "support/TempFolder.h"
#include "ui/SaveNotice.h"

using namespace GameTest;
using Engine::Json;

namespace {

namespace fs = std::filesystem;

// Patches the gallery data after the harness is built, since the data comes from its context, and
// before the scene loads, so that the scene is built from the damaged numbers.
TEST(GalleryValues, ColumnsAndPictureCountsOutOfRangeAreNamedAndTheDefaultsUsed) {
    GameHarness h(3, false);
    Json gallery = Content::Data(h.Ctx(), "data/gallery.json");
    gallery.Set("columns", Json(1e9));
    // One entry for each kind of fault: too large, not a number, not whole. The last, 2, is sound
    // and shows that a bad neighbour does not discard it.
    gallery.Set("picturesPerSet", Json(Json::ArrayType{Json(1e9), Json("many"), Json(2.5), Json(2)}));
    Content::SetData(h.Ctx(), "data/gallery.json", gallery);
    Engine::LogCapture log;
    h.Ctx().LoadScene(Content::kGalleryScene);
    h.Frames(2);
    for (const char* named : {"data/gallery.json: columns is 1000000000, outside 4 to 12",
                              "data/gallery.json: picturesPerSet[0] is 1000000000, outside 1 to 32",
                              "picturesPerSet[1] is the text \"many\"", "picturesPerSet[2] is 2.5"}) {
        EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error, named)) << named;
    }
    // The viewer is hidden until it is opened.
    const OmakePopupCG* popup = h.Ctx().FindObjectOfType<OmakePopupCG>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CGList.size(), 4u) << "the default for a refused count";
    EXPECT_EQ(popup->CgList3.size(), 2u) << "a good count is kept";
}

// Reading and warning are checked apart: -1 and 7 count as set and bring a warning, 1 counts as
// set without one, and 0 is clear without one.
TEST(SaveValues, ClearFlagsTheGameNeverWritesAreNamed) {
    struct Case {
        const char* key;
        int value;
        bool set;  // any value but 0 counts as set
    };
    for (const Case& c : {Case{"AllClear", -1, true}, Case{"CheatClear", 7, true}, Case{"AllClear", 1, true},
                          Case{"CheatClear", 0, false}}) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        GameHarness h(5, false);
        // Stored before the scene loads, so the value is in place when the game starts.
        h.Ctx().GetPrefs().SetInt(c.key, c.value);
        Engine::LogCapture log;
        h.Ctx().LoadScene(Content::kGameScene);
        h.Frames(1);
        const bool read = std::string(c.key) == "AllClear" ? h.Db().GetAllClear() : h.Db().GetCheatClear();
        EXPECT_EQ(read, c.set);
        const bool odd = c.value != 0 && c.value != 1;
        // Compared with odd rather than just expected, so a warning about a normal 0 or 1 fails as
        // well.
        EXPECT_EQ(log.HasContaining(Engine::LogLevel::Warning, std::string("\"") + c.key + "\" is"), odd);
    }
}

TEST(CharaSelectOpening, ADamagedAnimationShowsThePanelWithoutIt) {
    // Declared ahead of the harness, so the folder is destroyed after it and the files stay in
    // place while the game runs.
    TestSupport::TempFolder dir("nf-anim");
    // The replacement text breaks off inside an array, so it cannot be parsed as JSON.
    TestSupport::CopyAssetsReplacing(dir / "assets", "anim/title/charaselect.controller.json",
                                     "{\"states\": [");
    TestSupport::EnvGuard assets("NF_ASSET_DIR");
    // Has to come before the TitleHarness, whose constructor already loads the title scene.
    assets.Set((dir / "assets").c_str());
    TitleHarness h;
    ASSERT_TRUE(h.WaitForMenu());
    h.Press(Engine::Key::Enter);
    ASSERT_TRUE(h.WaitForState(EnumTitleState::CharaSelect, 120)) << "not stuck in the opening";
    // Reaching the state is not enough: the buttons must be showing and the first one selected, so
    // the player can go on by keys.
    EXPECT_TRUE(h.Select().Buttons->ActiveSelf());
    EXPECT_TRUE(h.IsSelected(h.Select().ButtonList[0]));
}

// Also false when the scene has no SaveNotice at all, so a caller that expects false has to check
// separately that one exists.
bool NoticeShown(GameHarness& h) {
    const SaveNotice* notice = h.Ctx().FindObjectOfType<SaveNotice>();
    return notice != nullptr && notice->Notice != nullptr && notice->Notice->ActiveInHierarchy();
}

TEST(SaveNotice, ShowsOnTheTitleAndInTheGameOnlyWhileProgressIsNotSaved) {
    for (const int scene : {Content::kTitleScene, Content::kGameScene}) {
        SCOPED_TRACE(scene);
        GameHarness saving(5, false);
        saving.Ctx().LoadScene(scene);
        saving.Frames(3);
        if (scene == Content::kGameScene) saving.SkipIntro();  // the play panels show after it
        // Makes the next check mean a hidden notice, not an absent one.
        ASSERT_NE(saving.Ctx().FindObjectOfType<SaveNotice>(), nullptr);
        EXPECT_FALSE(NoticeShown(saving));

        GameHarness notSaving(5, false);
        // Switches the preferences to memory before the scene loads, so this run differs from the
        // one above only in that its progress is not saved.
        notSaving.Ctx().GetPrefs().OpenInMemory();
        notSaving.Ctx().LoadScene(scene);
        notSaving.Frames(3);
        if (scene == Content::kGameScene) notSaving.SkipIntro();
        EXPECT_TRUE(NoticeShown(notSaving));
    }
}

}  // namespace
