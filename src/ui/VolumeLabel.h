#pragma once
// The number beside a volume slider, the step of a slider moved by keys, and the
// binding of the three sliders, shared by the pause menu and the options screen.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Format.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tovarin::Nestfall {

/// Shows a 0..1 volume as a whole percentage ("{0:F0}"); a missing label is skipped.
inline void SetVolumeLabel(Engine::Text* label, float value) {
    if (label != nullptr) label->SetText(Engine::Format("{0:F0}", value * 100.0f));
}

/// `value` moved by `steps` hundredths and kept within 0..1. It steps on whole
/// hundredths, so float drift never adds a step: a hundred go from silent to full.
inline float StepVolume(float value, int steps) {
    const float hundredths = std::round(value * 100.0f) + static_cast<float>(steps);
    return std::clamp(hundredths, 0.0f, 100.0f) / 100.0f;
}

/// Connects a panel's music, effects and voice sliders (those it has) to its
/// OnValueChanged handlers.
template <typename Panel>
void BindVolumeSliders(Panel& panel) {
    const std::pair<Engine::Slider*, void (Panel::*)(float)> rows[] = {
        {panel.BGMSlider, &Panel::OnValueChangedBGM},
        {panel.SESlider, &Panel::OnValueChangedSE},
        {panel.HVoiceSlider, &Panel::OnValueChangedHVoice}};
    for (const auto& [slider, handler] : rows) {
        if (slider == nullptr) continue;
        Panel* owner = &panel;
        slider->OnValueChanged.AddListener(panel,
                                           [owner, handler = handler](float v) { (owner->*handler)(v); });
    }
}

}  // namespace Tovarin::Nestfall
