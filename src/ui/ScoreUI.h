/*
 * Points at the two labels of the score panel; the numbers themselves are not kept here, just
 * written out.
 */
#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Tovarin::Nestfall {

class ScoreUI : public Engine::Component {
public:
    Engine::Text* ScoreText = nullptr;
    Engine::Text* BestScoreText = nullptr;

    void Init();
    void SetScore(int value);
    void SetBestScore(int value);
};

}  // namespace Tovarin::Nestfall
