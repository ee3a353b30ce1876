/*
 * Checks a slider's value from code and from the pointer, the notifications it sends, and the fill
 * and handle it positions. The fixture builds a body with stretched fill and handle areas, hands
 * both parts to the slider and records each notified value in one shared list. Tests that count
 * notifications therefore clear the list or start from a known state. Pointer positions come from
 * mapping a value onto the 400-unit track, so the expected results can be read directly from the
 * press and drag points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

namespace {

using namespace Engine;

// A 400-unit track from x = -200 to 200 at y = 0, as the pause menu's volume sliders.
struct SliderTest : UiTest::UiFixture {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;

    SliderTest() {
        RectTransform& body = Box("BGMSlider", {0, 0}, {400, 40});
        body.GetGameObject().AddComponent<Image>();
        slider = body.GetGameObject().AddComponent<Slider>();
        RectTransform& fillArea = Stretched("Fill Area", body);
        fill = &Stretched("Fill", fillArea);
        // Keeps the fill from catching pointer hits, so it doesn't come between the pointer and
        // the slider's other parts.
        fill->GetGameObject().AddComponent<Image>()->RaycastTarget = false;
        RectTransform& handleArea = Stretched("Handle Slide Area", body);
        handle = &Stretched("Handle", handleArea);
        handle->SetSizeDelta({20, 0});
        handle->GetGameObject().AddComponent<Image>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        // Attached after the parts are set, so anything the setup itself notifies stays out of the
        // list.
        slider->OnValueChanged.AddListener([this](float v) { changes.push_back(v); });
        h.Frames(1);
    }
    RectTransform& Stretched(const char* name, RectTransform& parent) {
        RectTransform& r = CreateUiObject(ctx, name, parent);
        r.SetAnchors({0, 0}, {1, 1});
        r.SetSizeDelta({0, 0});
        return r;
    }
    // Maps 0..1 to the track from end to end: 0.25 becomes x = -100 and 0.75 becomes x = 100.
    static Vector2 At(float value) { return {-200.0f + 400.0f * value, 0.0f}; }
};

TEST_F(SliderTest, SetValueClampsAndNotifiesOnlyOnChange) {
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_TRUE(changes.empty());
    struct Step {
        float set;
        float value;
        bool notifies;
    };
    // The steps share one slider, so each starts from the value the previous one left and the
    // order matters. Notification depends on the clamped value: 1.01 after 1 is still 1 and stays
    // silent, while -0.006 after 0.004 becomes 0 and notifies.
    const Step steps[] = {
        {0.51f, 0.51f, true},   {0.51f, 0.51f, false},        {1.7f, 1.0f, true},
        {1.0f, 1.0f, false},    {1.01f, 1.0f, false},         {-3.0f, 0.0f, true},
        {0.004f, 0.004f, true}, {0.004f - 0.01f, 0.0f, true}, {-0.01f, 0.0f, false},
    };
    for (const Step& s : steps) {
        changes.clear();
        slider->SetValue(s.set);
        SCOPED_TRACE(testing::Message() << "set " << s.set);
        EXPECT_EQ(s.value, slider->Value());
        // An assertion and not an expectation, because changes[0] is read next and must exist.
        ASSERT_EQ(s.notifies ? 1u : 0u, changes.size());
        if (s.notifies) {
            EXPECT_EQ(s.value, changes[0]);
        }
    }
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    for (float v : {0.0f, 0.3f, 1.0f}) {
        slider->SetValueWithoutNotify(v);
        const Rect f = fill->CanvasRect();
        EXPECT_NEAR(-200.0f, f.x, 1e-3f);
        // At 0.3 the fill is 120 wide from the fixed left end at -200, and the handle's centre is
        // at -80.
        EXPECT_NEAR(400.0f * v, f.width, 1e-3f) << v;
        const Rect hr = handle->CanvasRect();
        EXPECT_NEAR(At(v).x, hr.x + hr.width / 2, 1e-3f) << v;
        EXPECT_NEAR(40.0f, hr.height, 1e-3f);
    }
}

TEST_F(SliderTest, AFillImageKeepsTheTrackSizeAndFillsByAmount) {
    // The pause menu's fill: the whole track, cut at the value, so its rounded
    // left end is never squeezed into a stub.
    RectTransform& full = Stretched("FillImage", *slider->GetGameObject().GetComponent<RectTransform>());
    auto* image = full.GetGameObject().AddComponent<Image>();
    // Handing over the image also switches it to horizontal filling; the test never sets that mode
    // itself.
    slider->SetFillImage(image);
    EXPECT_EQ(image->Fill, ImageFill::Horizontal);
    for (float v : {0.0f, 0.03f, 0.5f, 1.0f}) {
        slider->SetValue(v);
        EXPECT_FLOAT_EQ(image->FillAmount(), v);
        // Unlike the fill rectangle in the test above, the image keeps its full width of 400 at
        // every value. At 0.03 just the visible part shrinks, to 12 units.
        EXPECT_NEAR(full.CanvasRect().width, 400.0f, 1e-3f) << v;
    }
}

TEST_F(SliderTest, PointerPressJumpsAndDragFollowsWithinTheEnds) {
    MouseDown(At(0.25f));
    EXPECT_NEAR(0.25f, slider->Value(), 1e-4f) << "a press on the track jumps there";
    MouseMove(At(0.75f));
    EXPECT_NEAR(0.75f, slider->Value(), 1e-4f);
    // Once pressed, the slider keeps following the pointer outside its own box. The height is
    // ignored, and x is held to the ends of the track.
    MouseMove({500, 200});  // off the slider and beyond its end
    EXPECT_EQ(1.0f, slider->Value());
    MouseMove({-900, 0});
    EXPECT_EQ(0.0f, slider->Value());
    MouseUp({-900, 0});
    // One each for 0.25, 0.75, 1 and 0. The release happens at the last drag point and adds none.
    EXPECT_EQ(4u, changes.size());
    EXPECT_EQ(&slider->GetGameObject(), events->CurrentSelected()) << "pressed controls select";

    MouseMove(At(0.5f));
    EXPECT_EQ(0.0f, slider->Value()) << "moving without a press does nothing";
}

TEST_F(SliderTest, HandleIsGrabbedWhereItWasPressed) {
    slider->SetValueWithoutNotify(0.5f);
    MouseDown({6, 0});  // on the handle, 6 units right of its centre
    EXPECT_EQ(0.5f, slider->Value()) << "no jump";
    EXPECT_TRUE(changes.empty());
    // The grab offset of 6 is kept for the whole drag, so moving 100 of 400 units adds 0.25.
    // Without the offset the value would be 0.765.
    MouseMove({106, 0});
    EXPECT_NEAR(0.75f, slider->Value(), 1e-4f);
    MouseUp({106, 0});
}

TEST_F(SliderTest, TouchDragsAndDisabledSlidersIgnoreThePointer) {
    FingerDown(9, At(0.1f));
    FingerMove(9, At(0.6f));
    EXPECT_NEAR(0.6f, slider->Value(), 1e-4f);
    FingerUp(9);
    slider->SetInteractable(false);
    // The touch drag above has already recorded changes, which would hide whether the disabled
    // slider sends any.
    changes.clear();
    MouseDown(At(0.9f));
    MouseMove(At(0.2f));
    MouseUp(At(0.2f));
    EXPECT_NEAR(0.6f, slider->Value(), 1e-4f);
    EXPECT_TRUE(changes.empty());
    slider->SetValue(0.2f);
    EXPECT_EQ(0.2f, slider->Value()) << "code still sets a disabled slider";
}

}  // namespace
