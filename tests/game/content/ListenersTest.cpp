// The panels bind their own listeners once the builders have made them: in every
// scene each control a player can use answers to exactly one handler (none would be
// a dead control, two a double action). A display-only slider (the loading bar's
// knob) has none.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/GameHarness.h"

using namespace GameTest;

namespace {

TEST(PanelListeners, EveryButtonAndSliderOfEverySceneHasExactlyOneHandler) {
    for (int scene : {Content::kTitleScene, Content::kLoadingScene, Content::kGameScene,
                      Content::kGalleryScene, Content::kCreditScene}) {
        SCOPED_TRACE(scene);
        GameHarness h(7, false);
        h.Ctx().LoadScene(scene);
        h.Frames(3);
        for (Engine::Button* button : h.Ctx().FindObjectsOfType<Engine::Button>(true)) {
            EXPECT_EQ(button->OnClick.ListenerCount(), button->Interactable() ? 1u : 0u)
                << button->GetGameObject().Name();
        }
        for (Engine::Slider* slider : h.Ctx().FindObjectsOfType<Engine::Slider>(true)) {
            EXPECT_EQ(slider->OnValueChanged.ListenerCount(), slider->Interactable() ? 1u : 0u)
                << slider->GetGameObject().Name();
        }
    }
}

}  // namespace
