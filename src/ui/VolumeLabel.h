#pragma once
// The number beside a volume slider, shared by the pause menu and the options screen.

#include "engine/base/Format.h"
#include "engine/ui/Text.h"

namespace Tovarin::Nestfall {

/// Shows a 0..1 volume as a whole percentage ("{0:F0}"); a missing label is skipped.
inline void SetVolumeLabel(Engine::Text* label, float value) {
    if (label != nullptr) label->SetText(Engine::Format("{0:F0}", value * 100.0f));
}

}  // namespace Tovarin::Nestfall
