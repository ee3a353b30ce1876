#pragma once
// The interface demo (`nestfall --demo ui`): the heroine's idle loop played by an
// animator, a burst of stars, and a panel of buttons, a slider and a scroll list that
// keys and the mouse both drive. It draws with the game's generated pictures.
//
// Keys: Up/Down move the cursor between the controls, Left/Right move the slider or
// scroll the list, Enter/Space press the chosen button, Esc quits. Every press logs
// "Button pressed: <name>".

namespace Engine {
class Context;
}

namespace Tovarin::Nestfall {

/// Registers the demo as scene 0. The context's asset folder must already hold the
/// game's pictures; false, with an error line, when it does not.
bool InstallUiDemo(Engine::Context& context);

}  // namespace Tovarin::Nestfall
