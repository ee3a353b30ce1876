// The heroine's sprite frames: idle bob, intro jump, cheer and game over, for
// every outfit. Each frame is its own picture with the feet at the same spot.
#include <cmath>
#include <string>

#include "ArtKit.h"
#include "Heroine.h"

namespace Tovarin::Nestfall::AssetGen {
namespace {

constexpr int kFrame = 512;
const Vec2 kFeet{256, 496};
constexpr float kScale = 1.0f;  // leaves room above the head for the jump and hats

std::vector<HeroinePose> IdlePoses() {
    std::vector<HeroinePose> poses;
    for (int i = 0; i < 4; ++i) {
        const float phase = 2.0f * kPi * i / 4.0f;
        HeroinePose p;
        p.Squash = 1.0f + 0.018f * std::cos(phase);
        p.HeadTilt = 2.5f * std::sin(phase);
        p.HandL = {-58, -95 - 3 * std::cos(phase)};
        p.HandR = {58, -95 - 3 * std::cos(phase)};
        p.HairLift = 4.0f * std::sin(phase - 0.9f);
        poses.push_back(p);
    }
    return poses;
}

std::vector<HeroinePose> IntroPoses() {
    std::vector<HeroinePose> poses(6);
    auto& crouch = poses[0];
    crouch.Squash = 0.86f;
    crouch.HandL = {-58, -92};
    crouch.HandR = {58, -92};
    crouch.Look = Eyes::Happy;
    crouch.HairLift = -6;
    auto& launch = poses[1];
    launch.Rise = 34;
    launch.Squash = 1.07f;
    launch.HandL = {-98, -250};
    launch.HandR = {98, -250};
    launch.ArmsBehindHead = true;
    launch.FootL = {-16, -4};
    launch.FootR = {16, -4};
    launch.Say = Mouth::Open;
    launch.HairLift = -14;
    auto& peak = poses[2];
    peak.Rise = 56;
    peak.HandL = {-106, -240};
    peak.HandR = {106, -240};
    peak.ArmsBehindHead = true;
    peak.FootL = {-30, -26};
    peak.FootR = {30, -26};
    peak.Look = Eyes::Wide;
    peak.Say = Mouth::Grin;
    peak.HairLift = 10;
    auto& fall = poses[3];
    fall.Rise = 30;
    fall.HandL = {-96, -200};
    fall.HandR = {96, -200};
    fall.FootL = {-22, -10};
    fall.FootR = {22, -10};
    fall.Say = Mouth::Open;
    fall.HairLift = 22;
    auto& land = poses[4];
    land.Squash = 0.9f;
    land.HandL = {-80, -150};
    land.HandR = {80, -150};
    land.Look = Eyes::Happy;
    land.HairLift = 12;
    auto& wave = poses[5];
    wave.HandL = {-40, -140};
    wave.HandR = {92, -262};
    wave.HeadTilt = -5;
    wave.Look = Eyes::Wink;
    wave.Say = Mouth::Open;
    wave.HairLift = 2;
    return poses;
}

std::vector<HeroinePose> CheerPoses() {
    std::vector<HeroinePose> poses(4);
    const float rise[] = {6, 22, 12, 0};
    const float squash[] = {1.0f, 1.04f, 1.0f, 0.95f};
    const float reach[] = {-244, -262, -250, -232};
    for (int i = 0; i < 4; ++i) {
        HeroinePose& p = poses[i];
        p.Rise = rise[i];
        p.Squash = squash[i];
        p.HandL = {-100 - (i == 1 ? 4.0f : 0.0f), reach[i] + (i % 2 ? 0.0f : 10.0f)};
        p.HandR = {100 + (i == 1 ? 4.0f : 0.0f), reach[i] + (i % 2 ? 10.0f : 0.0f)};
        p.ArmsBehindHead = true;
        p.Look = i == 1 ? Eyes::Wide : Eyes::Happy;
        p.Say = i == 1 ? Mouth::Grin : Mouth::Open;
        p.HeadTilt = (i % 2 ? 4.0f : -4.0f);
        p.HairLift = i == 1 ? -8.0f : (i == 3 ? 12.0f : 2.0f);
        p.BlushBoost = 0.25f;
        if (i == 1) {
            p.FootL = {-26, -14};
            p.FootR = {26, -14};
        }
    }
    return poses;
}

std::vector<HeroinePose> GameOverPoses() {
    std::vector<HeroinePose> poses(3);
    for (int i = 0; i < 3; ++i) {
        HeroinePose& p = poses[i];
        p.Squash = 0.965f - 0.012f * (i % 2);
        p.HeadTilt = -7.0f + 3.0f * i;
        p.Lean = -1.5f + 1.5f * i;
        p.HandL = {-30, -232 + 4.0f * (i % 2)};
        p.HandR = {30, -234 - 4.0f * (i % 2)};
        p.Look = Eyes::Teary;
        p.Say = i == 1 ? Mouth::Oh : Mouth::Wobbly;
        p.Tears = true;
        p.Props = false;  // hands at the eyes: no wand in the face
        p.HairLift = -5.0f - 2.0f * i;
        p.FootL = {-16, -6};
        p.FootR = {16, -6};
    }
    return poses;
}

// Little sparkles around the head in the cheer frames, turning from frame to frame.
void CheerSparkles(const Pen& pen, int frame) {
    const Vec2 spots[] = {{-150, -360}, {150, -330}, {-170, -230}, {175, -200}};
    for (int k = 0; k < 4; ++k) {
        const float grow = 0.6f + 0.4f * std::abs(std::sin((frame + k) * 1.3f));
        const Color c = k % 2 ? Palette::Honey : Palette::Pink;
        pen.FillOutlined(Twinkle(spots[k] + Vec2{0, -6.0f * frame}, 20 * grow, 0.25f, frame * 12.0f), c,
                         Palette::Outline, 3);
    }
}

// A small grey rain cloud over the sad frames: sad, never scary.
void GloomCloud(const Pen& pen, int frame) {
    const Vec2 c{110 + 3.0f * frame, -420};
    const Shape cloud = Union({Circle(c, 22), Circle(c + Vec2{-22, 6}, 16), Circle(c + Vec2{22, 6}, 17),
                               RoundRect(c + Vec2{0, 10}, 34, 11, 10)});
    pen.FillOutlined(cloud, Hex(0xC7CBE0), Palette::Outline, 3.5f);
    for (int k = 0; k < 3; ++k) {
        const Vec2 d = c + Vec2{-16.0f + 16.0f * k, 36.0f + 9.0f * ((frame + k) % 3)};
        pen.Fill(Capsule(d, d + Vec2{-2, 8}, 2.5f), Hex(0x8FBDE8));
    }
}

Picture Frame(int outfit, const HeroinePose& pose, int extra, int index) {
    Canvas c(kFrame, kFrame);
    const Pen pen = Pen{c}.Then(Affine::Translate(kFeet) * Affine::Scale(kScale));
    GroundShadow(pen, {0, -2}, 82.0f - pose.Rise * 0.35f, 14.0f, 0.25f);
    DrawHeroine(pen, outfit, pose);
    if (extra == 1) CheerSparkles(pen, index);
    if (extra == 2) GloomCloud(pen, index);
    return ToPicture(c);
}

}  // namespace

void AddHeroine(Catalogue& out) {
    struct Set {
        const char* Name;
        std::vector<HeroinePose> Poses;
        int Extra;
    };
    const std::vector<Set> sets = {{"Idle", IdlePoses(), 0},
                                   {"Intro", IntroPoses(), 0},
                                   {"Cheer", CheerPoses(), 1},
                                   {"GameOver", GameOverPoses(), 2}};
    for (int outfit = 0; outfit < kOutfits; ++outfit) {
        for (const Set& set : sets) {
            for (std::size_t i = 0; i < set.Poses.size(); ++i) {
                const std::string path = "sprites/heroine/Outfit" + std::to_string(outfit) + "/" + set.Name +
                                         "_" + std::to_string(i) + ".png";
                out.push_back({path,
                               [outfit, pose = set.Poses[i], extra = set.Extra, i] {
                                   return Frame(outfit, pose, extra, static_cast<int>(i));
                               },
                               2});
            }
        }
    }
}

}  // namespace Tovarin::Nestfall::AssetGen
