#pragma once
// A short line that tells the player something was done ("All saved data was
// deleted."), shown for a few seconds of real time and then faded out.
#include <string>

#include "engine/scene/Component.h"

namespace Engine {
class Text;
}

namespace Tovarin::Nestfall {

class TitleNotice : public Engine::Component {
public:
    Engine::Text* Label = nullptr;
    float Seconds = 2.5f;
    float FadeSeconds = 0.4f;

    void Show(const std::string& text);
    void Hide();
    void Update() override;
    bool Showing() const;

private:
    float left = 0.0f;
};

}  // namespace Tovarin::Nestfall
