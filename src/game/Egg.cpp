#include "game/Egg.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/AudioManager.h"
#include "cutscene/HMachine.h"
#include "effects/EffectManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/EggMachine.h"
#include "game/GameManager.h"
#include "store/Database.h"
#include "ui/ScorePopUI.h"
#include "ui/StampUI.h"
#include "ui/UIManager.h"

namespace Tovarin::Nestfall {
namespace {

bool InPlay() {
    GameManager* gm = GameManager::Instance();
    return gm != nullptr && gm->NowGameState == EnumGameState::Game;
}

}  // namespace

void Egg::SetSize(float baseSize) {
    const float s = baseSize * std::pow(1.22f, static_cast<float>(EggType));
    GetTransform().SetLocalScale({s, s, 1.0f});
    diameter = -1.0f;
}

void Egg::SetSimulated(bool on) {
    if (Rb != nullptr) Rb->SetSimulated(on);
}

// The body keeps its velocity while its simulation is off, so an egg coming back
// out of its pool would carry the speed it had when it went in.
void Egg::ComeToRest() {
    if (Rb == nullptr) return;
    Rb->SetVelocity({0, 0});
    Rb->SetAngularVelocity(0.0f);
}

void Egg::SetEgg(Engine::Vector3 pos) {
    SetSimulated(false);
    Falling = false;
    fallingForEggCollision = false;
    GetTransform().SetPosition(pos);
    GetGameObject().SetActive(true);
}

void Egg::FireEgg(Engine::Vector3 pos, bool fallingForCollision) {
    if (Database* db = Database::Instance()) db->AddEggCount(EggType, 1);
    checkMerge = false;
    Falling = true;
    fallingForEggCollision = fallingForCollision;
    ComeToRest();
    SetSimulated(true);
    GetTransform().SetPosition(pos);
    GetGameObject().SetActive(true);
}

void Egg::StopEgg() { SetSimulated(false); }

void Egg::Clean() {
    checkMerge = false;
    SetSimulated(false);
    ComeToRest();
    Falling = false;
    fallingForEggCollision = false;
    GetTransform().SetPosition({0, 0, 0});
    GetGameObject().SetActive(false);
    diameter = -1.0f;
}

void Egg::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (!InPlay()) return;
    const bool wall = collision.GetGameObject().CompareTag(tag_Wall);
    if (Falling) {
        if (wall) return;  // sliding along a wall is still falling
        Falling = false;
    }
    if (!fallingForEggCollision || wall) return;
    fallingForEggCollision = false;
    if (GameManager* gm = GameManager::Instance()) gm->EggCollision();
}

void Egg::OnTriggerStay2D(Engine::Collider2D& other) {
    if (!InPlay()) return;
    if (Falling) return;
    if (!checkMerge) {
        // The first overlap after coming to rest only arms the egg.
        checkMerge = true;
        return;
    }
    if (other.CompareTag(tag_DeadLine)) {
        if (GameManager* gm = GameManager::Instance()) gm->GameOver();
    }
}

void Egg::OnCollisionStay2D(const Engine::Collision2D& collision) {
    if (!InPlay()) return;
    if (EggType == EnumEgg::Egg10) return;
    Engine::GameObject& otherObject = collision.GetGameObject();
    if (!otherObject.CompareTag(tag_Egg)) return;
    // Most eggs in a pile touch eggs of other kinds: that test goes first.
    Egg* other = otherObject.GetComponent<Egg>();
    if (other == nullptr || other->EggType != EggType) return;
    if (!GetGameObject().ActiveInHierarchy() || !otherObject.ActiveInHierarchy()) return;
    Merge(*other);
}

bool Egg::WantsCollisionStays(const Engine::Collider2D& other) const {
    if (EggType == EnumEgg::Egg10) return false;
    // The kinds never change, so the answer holds while the contact lasts. Whether
    // the game is in play is not asked: a pair touching through a pause merges on
    // the first step back.
    const Egg* partner = other.GetGameObject().GetComponent<Egg>();
    return partner != nullptr && partner->EggType == EggType;
}

float Egg::WorldDiameter() const {
    // Only a held or fired egg keeps the figure: an egg in its pool may still be
    // set up.
    if (diameter >= 0.0f) return diameter;
    const float d = MeasureDiameter();
    if (GetGameObject().ActiveSelf()) diameter = d;
    return d;
}

float Egg::MeasureDiameter() const {
    const auto* circle = GetGameObject().GetComponent<Engine::CircleCollider2D>();
    if (circle == nullptr) return 1.0f;
    return 2.0f * circle->Radius * std::fabs(GetTransform().LossyScale().x);
}

void Egg::Merge(Egg& other) {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr || gm->EggMachine == nullptr) return;
    const Engine::Vector3 a = GetTransform().Position();
    const Engine::Vector3 b = other.GetTransform().Position();
    const Engine::Vector3 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0.0f};
    const EnumEgg kind = EggType;
    const EnumEgg newKind = EggMachine::GetLevelUpEgg(kind);
    // Taken while both are still active, so it is never one of them.
    Egg* born = gm->EggMachine->GetEgg(newKind);

    other.Clean();
    Clean();

    if (gm->HMachine != nullptr) gm->HMachine->SetCutScene(newKind);
    Database* db = Database::Instance();
    if (db != nullptr) {
        // Wide sum, then held at the int limit: a score never wraps round.
        const int before = gm->UserScore();
        const long long sum = static_cast<long long>(before) + db->GetEggMergeScore(kind);
        gm->SetUserScore(static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max())));
        UIManager* ui = UIManager::Instance();
        if (ui != nullptr && ui->ScorePopUI != nullptr) ui->ScorePopUI->Show(mid, gm->UserScore() - before);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot("Merge");
    if (EffectManager* effects = EffectManager::Instance()) {
        // The burst is drawn for an egg one unit across: fit it to the new one.
        const float size = born != nullptr ? born->WorldDiameter() : 1.0f;
        effects->SetEffect("Effect_Merge", mid, Engine::Vector3{size, size, 1.0f});
    }
    // A missing template leaves no egg to put into play; the merge still counts.
    if (born != nullptr) born->FireEgg(mid, false);
    if (db != nullptr) {
        db->AddEggMergeCount(newKind, 1);
        if (db->GetAllClear()) {
            UIManager* ui = UIManager::Instance();
            if (ui != nullptr && ui->StampUI != nullptr) ui->StampUI->CheckAllClear();
        }
    }
}

}  // namespace Tovarin::Nestfall
