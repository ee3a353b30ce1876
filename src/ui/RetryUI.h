#pragma once
#include "engine/scene/Component.h"

namespace Tovarin::Nestfall {

/// The banner that covers the field while a retry lays out the new game. Its
/// animation raises RetryAnimMiddle and RetryAnimEnd.
class RetryUI : public Engine::Component {
public:
    void Awake() override;
    void Init() {}
    void SetUI(bool onOff);
    void RetryAnimMiddle();
    void RetryAnimEnd();
};

}  // namespace Tovarin::Nestfall
