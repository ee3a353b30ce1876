#pragma once
// The Render stage of the frame: builds the draw list from the scene for the size
// the back end asks for and hands it over. A context draws once Rendering(context)
// has been called; headless tests that look at no pixels can leave it out.
#include <string>
#include <vector>

#include "engine/platform/DrawList.h"
#include "engine/scene/FrameSystem.h"

namespace Engine {

class SceneRenderer : public FrameSystem {
public:
    void Tick(Context& context) override;
    /// The list of the last frame.
    const DrawList& List() const { return list_; }

private:
    DrawList list_;
    // The pictures asked for while the scene waiting to take over was built: the
    // back end loads them behind the scene on show (a loading screen).
    std::vector<const std::string*> upcoming_;
    int upcomingScene_ = -1;
    std::vector<const std::string*> asked_;  // scratch
};

/// The renderer of `context`, made and plugged into its frame on first use.
SceneRenderer& Rendering(Context& context);

}  // namespace Engine
