/*
 * Tests the enum names, the keyed pool, the lookup of managers and the session state that belongs
 * to a context. Each test that needs an engine builds its own Harness, and two small components
 * defined here play a manager that outlives scenes and one that does not.
 */
#include <gtest/gtest.h>

#include "common/Enums.h"
#include "common/KeyedPool.h"
#include "common/ManagerLookup.h"
#include "engine/base/Log.h"
#include "support/Harness.h"

using namespace Engine;
using namespace Tovarin::Nestfall;

namespace {

TEST(Enums, ValuesAndNames) {
    EXPECT_EQ(static_cast<int>(EnumGameState::GameOver), 20);
    EXPECT_EQ(static_cast<int>(EnumGameState::Menu), 11);
    EXPECT_EQ(static_cast<int>(EnumGameMode::Melsa), 10);
    EXPECT_EQ(ToString(EnumEgg::Egg10), "Egg_10");
    // One past the last kind, which ToString must answer without failing.
    EXPECT_EQ(ToString(static_cast<EnumEgg>(11)), "Unknown");
    EXPECT_EQ(ToString(EnumUISound::SoundSkip), "Sound_Skip");
    EXPECT_EQ(ToString(EnumGameState::Retry), "Retry");
    // The round trip relies on the kinds being numbered from 0 without gaps.
    for (int i = 0; i < kEggKindCount; ++i) {
        const auto e = static_cast<EnumEgg>(i);
        EXPECT_EQ(ParseEnumEgg(ToString(e)), e);
    }
    EXPECT_EQ(ParseEnumUISound("Sound_Retry"), EnumUISound::SoundRetry);
    EXPECT_FALSE(ParseEnumEgg("Egg_11").has_value());
}

TEST(KeyedPool, TakesFirstInactiveFromTheFrontAndGrowsByItsStep) {
    TestSupport::Harness h;
    h.Ctx().GetResources().RegisterPrefab("Egg/Egg_0", [](GameObject&) {});
    GameObject* owner = h.Ctx().CreateGameObject("Owner");
    KeyedPool<EnumEgg> pool(&owner->GetTransform());
    pool.SetTemplate(EnumEgg::Egg0, h.Ctx().GetResources().Load("Egg/Egg_0"));
    ASSERT_TRUE(pool.Grow(EnumEgg::Egg0, 2));
    // Held by reference, so the size read further down shows the growth.
    const auto& list = pool.Instances(EnumEgg::Egg0);
    GameObject* first = pool.Take(EnumEgg::Egg0, 4);
    EXPECT_EQ(first, list[0].Get());
    EXPECT_FALSE(first->ActiveSelf()) << "the caller puts it into use";
    first->SetActive(true);
    pool.Take(EnumEgg::Egg0, 4)->SetActive(true);
    // Both instances are in use, so the pool adds 4 to its 2 and hands out the first new one, at
    // index 2.
    GameObject* third = pool.Take(EnumEgg::Egg0, 4);
    EXPECT_EQ(list.size(), 6u) << "all in use: grew by 4";
    EXPECT_EQ(third, list[2].Get());
    first->SetActive(false);
    EXPECT_EQ(pool.Take(EnumEgg::Egg0, 4), first) << "a returned instance is reused first";
    EXPECT_EQ(pool.Take(EnumEgg::Egg1, 4), nullptr) << "no template, no instance";
    EXPECT_EQ(first->GetTransform().Parent(), &owner->GetTransform());
}

// Has a template path, so Instance can create it when none exists, and its claim asks to outlive
// the scene.
class Service : public Component {
public:
    static Service* Instance() { return FindManager<Service>("Service", "Manager/Service"); }
    void Awake() override {
        // A refused copy returns before the count, so awakes stays 0 for it.
        if (!ClaimInstance(this, true)) return;
        ++awakes;
    }
    int awakes = 0;
};

// Has no template path, so Instance finds it just while one exists in the scene, and otherwise
// gives null and logs an error.
class Controller : public Component {
public:
    static Controller* Instance() { return FindManager<Controller>("Controller"); }
    void Awake() override { ClaimInstance(this, false); }
};

TEST(ManagerLookup, RegisteredSceneObjectTemplateOrError) {
    TestSupport::Harness h;
    h.Ctx().RegisterScene(0, "A", [](Context&) {});
    h.Ctx().RegisterScene(1, "B", [](Context&) {});
    h.Ctx().LoadScene(0);
    h.Frames(1);
    h.Ctx().GetResources().RegisterPrefab("Manager/Service",
                                          [](GameObject& root) { root.AddComponent<Service>(); });
    Service* s = Service::Instance();
    ASSERT_NE(s, nullptr) << "made from its template";
    EXPECT_EQ(Service::Instance(), s);

    // A second copy destroys itself; the first survives a scene load.
    Service* copy = h.Ctx().CreateGameObject("Copy")->AddComponent<Service>();
    // Read before another frame runs; that the copy is gone is checked after the scene load.
    EXPECT_EQ(copy->awakes, 0);
    h.Ctx().LoadScene(1);
    h.Frames(1);
    EXPECT_EQ(h.Ctx().FindObjectsOfType<Service>().size(), 1u);
    // The count above would also hold if the copy had replaced the original, so the pointer is
    // compared too.
    EXPECT_EQ(Service::Instance(), s);

    // Must exist before the lookup that fails, or its error would not be captured.
    LogCapture log;
    EXPECT_EQ(Controller::Instance(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Controller is null"));
    Controller* c = h.Ctx().CreateGameObject("Ctl")->AddComponent<Controller>();
    EXPECT_EQ(Controller::Instance(), c);
    h.Ctx().LoadScene(0);
    h.Frames(1);
    EXPECT_EQ(Controller::Instance(), nullptr) << "a scene controller dies with its scene";
}

TEST(Session, ANewContextStartsClean) {
    {
        // The inner scope ends this harness, and its context with it, before the second one is
        // built.
        TestSupport::Harness h;
        h.Ctx().RegisterScene(0, "A", [](Context&) {});
        h.Ctx().LoadScene(0);
        h.Frames(1);
        h.Ctx().GetResources().RegisterPrefab("Manager/Service",
                                              [](GameObject& root) { root.AddComponent<Service>(); });
        ASSERT_NE(Service::Instance(), nullptr);
        GameSession& run = CurrentSession();
        EXPECT_EQ(&run, &Session(h.Ctx()));
        // All three values differ from the defaults expected below, so anything carried over would
        // show.
        run.TitleIsInit = true;
        run.NextSceneNumber = 3;
        run.GameMode = EnumGameMode::Melsa;
    }
    TestSupport::Harness h;
    const GameSession& run = Session(h.Ctx());
    EXPECT_FALSE(run.TitleIsInit);
    EXPECT_EQ(run.NextSceneNumber, 0);
    EXPECT_EQ(run.GameMode, EnumGameMode::Normal);
    LogCapture log;
    // The new context has no template registered for the service, so the lookup cannot make
    // another; a result other than null would be a leftover pointer.
    EXPECT_EQ(Service::Instance(), nullptr) << "the last run's service is gone with its context";
    EXPECT_TRUE(log.Has(LogLevel::Error, "Service is null"));
}

}  // namespace
