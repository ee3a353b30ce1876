#pragma once
// A plain start screen for scene 0 until the full title scene is built: it shows
// the logo and starts a game through the loading scene on any key, click or touch.
#include "engine/scene/Component.h"

namespace Tovarin::Nestfall {

class StartScreen : public Engine::Component {
public:
    /// Scene started on a key press.
    int GameScene = 2;
    void Update() override;

private:
    bool started = false;
    bool armed = false;  // a key still held from the previous scene does not count
};

}  // namespace Tovarin::Nestfall
