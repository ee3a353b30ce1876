#pragma once
// The clear stamps of the title: the all-clear stamp earned by play, or the cheat
// stamp set from the options screen. The cheat stamp wins when both are earned.
// They show as the game's stamps do, and each plays its sound as it appears.
#include "ui/StampUI.h"

namespace Tovarin::Nestfall {

class TitleStampUI : public StampUI {
public:
    void SetCheatActive() override;
    void SetClearActive() override;
};

}  // namespace Tovarin::Nestfall
