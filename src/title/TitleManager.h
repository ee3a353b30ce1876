#pragma once
// The title scene's controller. Its class-wide flag tells the game scene whether
// the shared services were already started by the title in this run.

namespace Tovarin::Nestfall {

class TitleManager {
public:
    /// Set once the title's start-up (or the game scene's, standing in for it)
    /// has initialised the shared services in this run of the program.
    static inline bool isInit = false;
};

}  // namespace Tovarin::Nestfall
