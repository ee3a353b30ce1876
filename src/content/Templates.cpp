// Template recipes: the eggs of the field and of the game-over screen, the shared
// managers, the effects and the cut scenes.
#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "content/Content.h"
#include "content/Kit.h"
#include "cutscene/HMachine.h"
#include "effects/EffectManager.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SortingGroup.h"
#include "engine/base/Format.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "game/Egg.h"
#include "store/Database.h"
#include "ui/EggGameOver.h"

namespace Tovarin::Nestfall::Content {
namespace {

using Engine::Context;
using Engine::GameObject;
using Engine::Json;

// Eggs draw above the field and below the cut scenes; larger kinds on top.
constexpr int kEggOrder = 20;
// The kind is added to this base as it is to the field's, so a field egg of kind 3 sorts at 23 and
// a game-over egg of kind 3 at 2103.
constexpr int kGameOverEggOrder = 2100;
// Sums of merge scores stay far from the int limit even in a very long game.
constexpr double kMaxMergeScore = 1000000;
// Each outfit loads two controllers at start-up.
constexpr int kMaxOutfits = 64;

// Puts the kind into the `{0}` of the pattern: kind 3 gives sprites/eggs/Egg_3.png by default. A
// pattern from the data file needs its `{0}`, or the kinds would share one picture.
std::string EggSprite(const Json& eggs, int kind) {
    return Engine::Format(eggs.GetString("spriteName", "sprites/eggs/Egg_{0}.png"), kind);
}

// The body, collider and picture shared by both kinds of egg. The picture's width
// at scale 1 is the collider's diameter; the template's scale sets the real size.
Engine::Rigidbody2D* EggBody(GameObject& root, const Json& eggs, const Json& look, int kind, float diameter,
                             int order) {
    Context& ctx = root.GetContext();
    // The picture's name comes from `eggs`, while mass, damping and surface come from `look`.
    // Field eggs pass one block for both; game-over eggs pass a block of their own as `look`.
    const Engine::Sprite* sprite = Engine::LoadSprite(ctx, EggSprite(eggs, kind));
    auto* renderer = root.AddComponent<Engine::SpriteRenderer>(sprite);
    renderer->SetSortingOrder(order + kind);
    // Without a sprite the width counts as 1, so the division below still works and the scale is
    // simply the diameter.
    const float spriteWidth = sprite != nullptr ? sprite->WorldSize().x : 1.0f;
    auto* body = root.AddComponent<Engine::Rigidbody2D>();
    // Mass grows by a constant factor per kind: with the defaults, kind 0 weighs 1 and kind 3
    // weighs 1.22^3, about 1.82.
    body->Mass = Num(look, "massBase", 1.0f, {0.001, 1000}) *
                 std::pow(Num(look, "massGrowth", 1.22f, {0.5, 2}), static_cast<float>(kind));
    body->LinearDamping = Num(look, "linearDamping", 0.1f, {0, 100});
    body->AngularDamping = Num(look, "angularDamping", 0.5f, {0, 100});
    auto* circle = root.AddComponent<Engine::CircleCollider2D>();
    // The radius is in the object's own units, before the scale set below. For a sprite 2 units
    // wide and a diameter of 0.56, the radius is 0.96 and the scale 0.28, so the egg collides at
    // about 0.269 units, 96% of its drawn radius.
    circle->Radius = spriteWidth * 0.5f * 0.96f;  // the drawn shell is a touch wider
    circle->Friction = Num(look, "friction", 0.35f, {0, 10});
    circle->Bounciness = Num(look, "bounciness", 0.02f, {0, 1});
    const float s = diameter / spriteWidth;
    root.GetTransform().SetLocalScale({s, s, 1.0f});
    return body;
}

// Registers two templates per kind. The folder parts of their names, "Egg" and "EggGameOver", are
// the ones the database loaders pass to FillEggTable, so names and loaders must change together.
// The recipes copy `k`, since they can run after the loop has ended.
void RegisterEggs(Context& ctx) {
    const Json& game = Data(ctx, "data/game.json");
    for (int k = 0; k < kEggKindCount; ++k) {
        ctx.GetResources().RegisterPrefab("Egg/Egg_" + std::to_string(k), [k](GameObject& root) {
            const Json& data = Data(root.GetContext(), "data/game.json");
            const Json& eggs = data.Get("eggs");
            root.SetTag(Egg::tag_Egg);
            auto* egg = root.AddComponent<Egg>(static_cast<EnumEgg>(k));
            // Geometric growth again: with the defaults kind 0 is 0.56 units across and kind 3 is
            // 0.56 * 1.22^3, about 1.02. Mass has its own growth factor, so changing the size
            // alone leaves the weight as it was.
            const float diameter = Num(eggs, "baseDiameter", 0.56f, {0.05, 5}) *
                                   std::pow(Num(eggs, "growth", 1.22f, {0.5, 1.5}), static_cast<float>(k));
            egg->Rb = EggBody(root, eggs, eggs, k, diameter, kEggOrder);
            // A field egg leaves its template with physics off and stays out of the simulation
            // until it is switched on. The game-over recipe below has no such step.
            egg->Rb->SetSimulated(false);
        });
        ctx.GetResources().RegisterPrefab(
            "EggGameOver/EggGameOver_" + std::to_string(k), [k](GameObject& root) {
                const Json& data = Data(root.GetContext(), "data/game.json");
                const Json& look = data.Get("gameOverEggs");
                auto* egg = root.AddComponent<EggGameOver>();
                // FillEggTable files a template under this value, so it must match the number in
                // the template's name.
                egg->EggType = static_cast<EnumEgg>(k);
                const float diameter =
                    Num(look, "baseDiameter", 0.36f, {0.05, 5}) *
                    std::pow(Num(look, "growth", 1.24f, {0.5, 1.5}), static_cast<float>(k));
                // Sprite names come from the field eggs' block, so both kinds of egg share their
                // pictures; size and physics come from `look`.
                EggBody(root, data.Get("eggs"), look, k, diameter, kGameOverEggOrder);
            });
    }
    (void)game;
}

// The store's egg tables: every template of a resource folder under its own kind; the
// first template of a kind wins.
template <typename T>
void FillEggTable(Context& ctx, EggTable<const T>& table, const char* folder) {
    // `T` is deduced without its const: a table of `const Egg` loads `Egg` templates and offers
    // them for reading only.
    for (T* egg : ctx.GetResources().LoadAll<T>(folder))
        table.Add(egg->EggType, egg);
}

void RegisterManagers(Context& ctx) {
    Engine::Resources& res = ctx.GetResources();
    res.RegisterPrefab("Manager/Database", [](GameObject& root) {
        Context& c = root.GetContext();
        const Json& data = Data(c, "data/database.json");
        auto* db = root.AddComponent<Database>();
        // The loaders are only stored here. The tables fill when a loader is called, and by then
        // the egg templates must be registered.
        db->LoadEggDic = [](Context& ctx, EggTable<const Egg>& table) { FillEggTable(ctx, table, "Egg"); };
        db->LoadEggGameOverDic = [](Context& ctx, EggTable<const EggGameOver>& table) {
            FillEggTable(ctx, table, "EggGameOver");
        };
        // Scores keep the order of the file. A bad entry is stored as 0, not dropped, so the
        // entries after it keep their index. A fraction is cut off: 2.5 becomes 2.
        for (const Json& v : data.Get("EggMergeScore").Items())
            db->EggMergeScore.push_back(static_cast<int>(Checked(v, 0, {0, kMaxMergeScore})));
        // Clamping is not what happens to a bad count: 0 or 65 is out of range and gives the
        // default of 1.
        const int outfits = Int(data, "outfits", 1, 1, kMaxOutfits);
        // Kept for the game, which shows one outfit: its animator asks for its frames
        // when it wakes there, so none is loaded ahead of the scenes before it.
        const Engine::OnDemandSprites onDemand(c);
        // Both lists grow by one controller per turn, so an index means the same outfit in each.
        // `onDemand` lives until the recipe ends and so spans these loads.
        for (int i = 0; i < outfits; ++i) {
            db->ClothesAnimator.push_back(Engine::Animation(c).LoadController(
                Engine::Format("anim/standing/outfit{0}.controller.json", i)));
            db->ClothesGameOverAnimator.push_back(Engine::Animation(c).LoadController(
                Engine::Format("anim/gameover/outfit{0}.controller.json", i)));
        }
    });
    res.RegisterPrefab("Manager/AudioManager", [](GameObject& root) { root.AddComponent<AudioManager>(); });
    res.RegisterPrefab("Manager/EffectManager", [](GameObject& root) { root.AddComponent<EffectManager>(); });
    res.RegisterPrefab("Manager/PlayerDataManager",
                       [](GameObject& root) { root.AddComponent<PlayerDataManager>(); });
}

// The common base of the effects: one short burst at time 0 that does not play by itself on
// waking. The caller gives picture, colours and spread; the data block gives lifetime, speed,
// size, gravity and count.
Engine::ParticleSystemDef Burst(Context& ctx, const Json& fx, std::string_view sprite, Engine::Color start,
                                Engine::Color end, float spread) {
    Engine::ParticleSystemDef def;
    def.Duration = 0.2f;
    def.PlayOnAwake = false;
    def.MaxParticles = 48;
    const Engine::Vector2 life = Vec2(fx.Get("lifetime"), {0.4f, 0.7f}, {0.01, 10});
    const Engine::Vector2 speed = Vec2(fx.Get("speed"), {1.5f, 3.5f}, {0, 100});
    // Unlike the two pairs above, this is not a lowest and highest value: x is the size at birth
    // and y the size at the end.
    const Engine::Vector2 size = Vec2(fx.Get("size"), {0.15f, 0.02f}, {0.001, 10});
    def.StartLifetime = {life.x, life.y};
    def.StartSpeed = {speed.x, speed.y};
    // Birth sizes vary from 70% of x up to x. The end is stored as a ratio: the defaults 0.15 and
    // 0.02 give births of 0.105 to 0.15 and a SizeEnd of about 0.13.
    def.StartSize = {size.x * 0.7f, size.x};
    def.SizeStart = 1.0f;
    def.SizeEnd = size.x > 0.0f ? size.y / size.x : 0.1f;
    def.SpreadAngle = spread;
    def.GravityModifier = Num(fx, "gravity", 0.3f, {-100, 100});
    def.StartRotation = {0.0f, 360.0f};
    def.AngularVelocity = 90.0f;
    def.StartColor = start;
    def.EndColor = end;
    // A count above MaxParticles is an error, not a cap: 60 in the file gives 20, not 48.
    def.Bursts.push_back({0.0f, Int(fx, "burst", 20, 0, def.MaxParticles)});
    def.ParticleSprite = Engine::LoadSprite(ctx, sprite);
    return def;
}

void RegisterEffects(Context& ctx) {
    Engine::Resources& res = ctx.GetResources();
    // Sized for an egg one world unit across; a merge scales it to the new egg.
    res.RegisterPrefab("Effect/Effect_Merge", [](GameObject& root) {
        Context& c = root.GetContext();
        const Json& fx = Data(c, "data/game.json").Get("effects").Get("merge");
        root.AddComponent<Effect>();
        // Stars fly out past the egg's edge, where they show on any colour.
        auto* stars = root.AddComponent<Engine::ParticleSystem>(
            Burst(c, fx, "sprites/fx/Star.png", {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.85f, 0.5f, 0.0f}, 360.0f));
        // Just inside the edge of the one-unit egg, whose radius is 0.5.
        stars->Main.ShapeRadius = 0.45f;
        stars->SetSortingOrder(902);
        // A soft halo behind the ring, faint enough to leave the egg in sight.
        GameObject* glow = c.CreateGameObject("Glow", &root.GetTransform());
        Engine::ParticleSystemDef glowDef = Burst(c, fx, "sprites/fx/Glow.png", {1.0f, 0.96f, 0.8f, 0.55f},
                                                  {1.0f, 0.85f, 0.5f, 0.0f}, 360.0f);
        // From here on, everything Burst took from the data block is replaced, leaving one
        // particle that neither moves nor turns. The "merge" values in the file therefore tune the
        // stars alone.
        glowDef.Bursts = {{0.0f, 1}};
        glowDef.StartSpeed = {0.0f, 0.0f};
        glowDef.StartSize = {1.5f, 1.5f};
        // Relative to the start size of 1.5, the halo grows from 1.2 to 2.1 units.
        glowDef.SizeStart = 0.8f;
        glowDef.SizeEnd = 1.4f;
        glowDef.GravityModifier = 0.0f;
        glowDef.StartRotation = {0.0f, 0.0f};
        glowDef.AngularVelocity = 0.0f;
        glowDef.StartLifetime = {0.35f, 0.35f};
        glow->AddComponent<Engine::ParticleSystem>(glowDef)->SetSortingOrder(899);
        // A ring that swells from the egg's outline outwards.
        GameObject* ring = c.CreateGameObject("Ring", &root.GetTransform());
        // Copied after the changes above, so the ring is a single still particle too. A change to
        // `glowDef` that should not reach the ring belongs after this line.
        Engine::ParticleSystemDef ringDef = glowDef;
        ringDef.ParticleSprite = Engine::LoadSprite(c, "sprites/fx/BoldRing.png");
        ringDef.StartColor = {1.0f, 1.0f, 1.0f, 1.0f};
        ringDef.EndColor = {1.0f, 0.85f, 0.5f, 0.0f};
        ringDef.StartSize = {1.15f, 1.15f};
        // With a start size of 1.15 the ring swells from about 1.09 to 2.19 units. It lasts 0.45
        // seconds, outliving the halo's 0.35.
        ringDef.SizeStart = 0.95f;
        ringDef.SizeEnd = 1.9f;
        ringDef.StartLifetime = {0.45f, 0.45f};
        ring->AddComponent<Engine::ParticleSystem>(ringDef)->SetSortingOrder(901);
    });
    res.RegisterPrefab("Effect/Effect_Birth", [](GameObject& root) {
        Context& c = root.GetContext();
        const Json& fx = Data(c, "data/game.json").Get("effects").Get("birth");
        root.AddComponent<Effect>();
        auto* puff = root.AddComponent<Engine::ParticleSystem>(Burst(
            c, fx, "sprites/fx/Feather.png", {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.95f, 0.85f, 0.0f}, 160.0f));
        // Above the base order of the game-over eggs and the merge effect's 899 to 902.
        puff->SetSortingOrder(2200);
    });
}

void RegisterCutScenes(Context& ctx) {
    for (int k = 0; k < kEggKindCount; ++k) {
        // The key names the template, the folder of frames and the animation controller, so the
        // three must agree. The recipe keeps its own copy of the string.
        const std::string name = HMachine::KeyOf(static_cast<EnumEgg>(k));
        ctx.GetResources().RegisterPrefab("HCutScene/" + name, [name](GameObject& root) {
            Context& c = root.GetContext();
            const Json& data = Data(c, "data/game.json").Get("cutScenes");
            const Engine::Vector3 pos = Vec3(data.Get("position"), {6.6f, -2.25f, 0.0f}, kWorldPlace);
            const float scale = Num(data, "scale", 0.86f, kScale);
            root.GetTransform().SetLocalPosition(pos);
            root.GetTransform().SetLocalScale({scale, scale, 1.0f});
            root.AddComponent<Engine::SortingGroup>(HMachine::kFirstSortingOrder);
            // The panel's picture: the animation swaps its frames.
            GameObject* panel = c.CreateGameObject("Panel", &root.GetTransform());
            // Frame 0 gives the panel a picture from the start, before the animator sets one.
            panel->AddComponent<Engine::SpriteRenderer>(
                Engine::LoadSprite(c, "sprites/cutscene/" + name + "/Frame_0.png"));
            auto* cut = root.AddComponent<HCutScene>();
            cut->LoopCount = Int(data, "loopCount", 2, 1, 100);
            root.AddComponent<Engine::Animator>(
                Engine::Animation(c).LoadController("anim/cutscene/" + name + ".controller.json"));
        });
    }
}

}  // namespace

// Registers recipes by name; an object is built when its recipe runs. This has to come before the
// database's egg loaders are used, as they find the templates by folder.
void RegisterTemplates(Context& ctx) {
    RegisterEggs(ctx);
    RegisterManagers(ctx);
    RegisterEffects(ctx);
    RegisterCutScenes(ctx);
}

}  // namespace Tovarin::Nestfall::Content
