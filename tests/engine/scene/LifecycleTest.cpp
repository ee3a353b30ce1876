/*
 * Checks when component hooks run, how activity and destruction spread down the object tree, and
 * how lookups and transforms answer. Probe components report their hooks through Note into gTrace,
 * which the fixture points at its own vector while a test runs. The entries pile up over frames,
 * so tests clear the trace before a part they want to see alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Context.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

std::vector<std::string>* gTrace = nullptr;

void Note(const std::string& s) {
    if (gTrace != nullptr) gTrace->push_back(s);
}

class Probe : public Component {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { Note(tag_ + ".Awake"); }
    void OnEnable() override { Note(tag_ + ".OnEnable"); }
    void Start() override { Note(tag_ + ".Start"); }
    void Update() override { Note(tag_ + ".Update"); }
    void OnDisable() override { Note(tag_ + ".OnDisable"); }
    void OnDestroy() override { Note(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gTrace = &trace; }
    // Runs before the members are destroyed, so hooks that fire while h goes away find a null
    // gTrace and are dropped by Note.
    void TearDown() override { gTrace = nullptr; }
    std::vector<std::string> trace;
    TestSupport::Harness h;
};

using Trace = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    GameObject* obj = h.Ctx().CreateGameObject("A");
    obj->AddComponent<Probe>("a");
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable"})) << "Awake and OnEnable run at once";
    h.Frames(2);
    // The first frame runs Start and then Update, the second only Update.
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
    trace.clear();
    obj->SetActive(false);
    h.Frames(1);
    obj->SetActive(true);
    h.Frames(1);
    EXPECT_EQ(trace, (Trace{"a.OnDisable", "a.OnEnable", "a.Update"})) << "no second Awake or Start";
    trace.clear();
    h.Ctx().Destroy(obj);
    EXPECT_TRUE(trace.empty()) << "destruction waits for the end of the frame";
    h.Frames(1);
    // An object marked for destruction still gets the Update of that frame, and OnDisable comes
    // before OnDestroy.
    EXPECT_EQ(trace, (Trace{"a.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(h.Ctx().Find("A"), nullptr);
}

TEST_F(LifecycleTest, InactiveParentKeepsChildAsleepUntilActivated) {
    GameObject* parent = h.Ctx().CreateGameObject("P");
    parent->SetActive(false);
    GameObject* child = h.Ctx().CreateGameObject("C", &parent->GetTransform());
    // Nothing is recorded here, since even Awake is put off while a parent is inactive. The
    // child's own flag stays true, which is why ActiveSelf and ActiveInHierarchy differ below.
    child->AddComponent<Probe>("c");
    h.Frames(1);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(trace, (Trace{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotUpdate) {
    GameObject* obj = h.Ctx().CreateGameObject("A");
    auto* p = obj->AddComponent<Probe>("a");
    // Awake and OnEnable already ran inside AddComponent, so this adds OnDisable. Start stays
    // pending through both frames and comes in the first frame after enabling.
    p->SetEnabled(false);
    h.Frames(2);
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    trace.clear();
    p->SetEnabled(true);
    h.Frames(1);
    EXPECT_EQ(trace, (Trace{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, DestroyingParentTakesChildrenAndHandlesDie) {
    GameObject* parent = h.Ctx().CreateGameObject("P");
    GameObject* child = h.Ctx().CreateGameObject("C", &parent->GetTransform());
    auto* probe = child->AddComponent<Probe>("c");
    // The handles can be asked after the object is gone. The plain pointers child and probe must
    // not be used once the frame below has run.
    Ref<GameObject> childRef(child);
    Ref<Probe> probeRef(probe);
    h.Ctx().Destroy(parent);
    EXPECT_TRUE(childRef) << "alive until the end of the frame";
    h.Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_TRUE(h.Ctx().Objects().empty());
}

TEST_F(LifecycleTest, LookupsByTypeNameAndChildren) {
    GameObject* root = h.Ctx().CreateGameObject("Root");
    GameObject* hidden = h.Ctx().CreateGameObject("Hidden", &root->GetTransform());
    hidden->AddComponent<Probe>("h");
    hidden->SetActive(false);
    // By default these lookups pass over inactive objects; the argument true includes them. A
    // transform's Find reaches the inactive child without it, unlike Find on the context.
    EXPECT_EQ(h.Ctx().FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(h.Ctx().FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(root->GetTransform().Find("Hidden"), &hidden->GetTransform());
    EXPECT_EQ(h.Ctx().Find("Hidden"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(h.Ctx().Find("Root"), root);
}

class SubProbe : public Probe {
public:
    SubProbe() : Probe("sub") {}
};

TEST_F(LifecycleTest, GetComponentFindsTheFirstOfTheTypeOrDerivedFromIt) {
    GameObject* obj = h.Ctx().CreateGameObject("Obj");
    // The order of these two calls matters: the first component added that is a Probe, even by
    // inheritance, is the one found.
    auto* sub = obj->AddComponent<SubProbe>();
    auto* probe = obj->AddComponent<Probe>("p");
    EXPECT_EQ(obj->GetComponent<Probe>(), sub) << "a subclass ahead of the exact type wins";
    EXPECT_EQ(obj->GetComponent<SubProbe>(), sub);
    EXPECT_EQ(obj->GetComponent<Component>(), sub);
    // Removing a single component also waits for the frame, after which sub is no longer valid and
    // the search reaches the plain Probe.
    h.Ctx().Destroy(sub);
    h.Frames(1);
    EXPECT_EQ(obj->GetComponent<Probe>(), probe);
    EXPECT_EQ(obj->GetComponent<SubProbe>(), nullptr);
}

TEST(TransformTest, WorldAndLocalAgreeThroughParents) {
    TestSupport::Harness h;
    GameObject* parent = h.Ctx().CreateGameObject("P");
    GameObject* child = h.Ctx().CreateGameObject("C", &parent->GetTransform());
    Transform& p = parent->GetTransform();
    Transform& c = child->GetTransform();
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalRotation(90);
    p.SetLocalScale({2, 2, 1});
    c.SetLocalPosition({1, 0, 0});
    // Scale first, then rotation, then position: (1, 0) doubles to (2, 0), turns by 90 degrees to
    // (0, 2) and moves by (10, 0) to (10, 2).
    const Vector3 w = c.Position();
    EXPECT_NEAR(w.x, 10.0f, 1e-4f);
    EXPECT_NEAR(w.y, 2.0f, 1e-4f);
    // The world position is converted back through the parent's scale and rotation, so reading it
    // again has to give the origin.
    c.SetPosition({0, 0, 0});
    EXPECT_NEAR(c.Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(c.Position().y, 0.0f, 1e-4f);
    const unsigned before = c.Version();
    p.SetLocalPosition({11, 0, 0});
    EXPECT_NE(c.Version(), before) << "a parent's move counts as the child's";
    // The parent's move from 10 to 11 carried the child from x = 0 to x = 1, and that is the
    // position it must keep once detached.
    c.SetParent(nullptr, true);
    EXPECT_NEAR(c.Position().x, 1.0f, 1e-3f) << "keepWorld keeps the world position";
}

}  // namespace
