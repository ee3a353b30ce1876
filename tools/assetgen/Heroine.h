#pragma once
// The heroine: a chibi girl built from shapes, in four outfits and any pose, so
// the sprite frames, cut scenes and gallery pictures share one drawing.
#include "Canvas.h"

namespace Tovarin::Nestfall::AssetGen {

constexpr int kOutfits = 4;

enum class Eyes { Open, Happy, Content, Wide, Teary, Wink };
enum class Mouth { Smile, Open, Grin, Wobbly, Oh };

/// A pose in figure units: feet at (0, 0), the standing figure about 390 tall
/// (up is negative y). Hand targets are reached by bending the elbows outwards.
struct HeroinePose {
    float Rise = 0.0f;      // lift of the whole figure (positive = up)
    float Squash = 1.0f;    // < 1 crouches, > 1 stretches
    float Lean = 0.0f;      // degrees, whole figure around the feet
    float HeadTilt = 0.0f;  // degrees, head around the neck
    Vec2 HandL{-58, -95};
    Vec2 HandR{58, -95};
    bool ArmsBehindHead = false;
    Vec2 FootL{-24, -6};
    Vec2 FootR{24, -6};
    float HairLift = 0.0f;  // degrees the twin tails swing up and out
    Eyes Look = Eyes::Open;
    Mouth Say = Mouth::Smile;
    bool Tears = false;
    float BlushBoost = 0.0f;  // extra blush for joy
    bool Props = true;        // hand-held accessories (the star wand)
};

enum class HeroineParts { All, WithoutArms, ArmsOnly };

/// Draws the heroine with her feet at the pen's origin.
void DrawHeroine(const Pen& pen, int outfit, const HeroinePose& pose, HeroineParts parts = HeroineParts::All);

}  // namespace Tovarin::Nestfall::AssetGen
