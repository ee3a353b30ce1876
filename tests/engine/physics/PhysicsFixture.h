/*
 * Builds simple physics scenes and records what the engine reports about them. A test creates a
 * floor and balls in a Context, adds a Recorder to an object, runs frames with RunUntil and then
 * queries the recorded events. Collision and trigger callbacks both end up in one list, in the
 * order they arrived, so tests can check order as well as counts.
 */
#pragma once
// Small scenes for the physics tests: a floor, balls, and a component that writes
// down every physics callback it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Context.h"
#include "support/Harness.h"

namespace PhysicsTest {

using namespace Engine;

// Names and tags are held as strings and not as pointers, so a record can still be read after the
// other object is gone.
struct Event {
    long long step = 0;  // steps completed before the callback
    std::string what;    // enter, stay, exit, trigger-enter, trigger-stay, trigger-exit
    std::string other;   // name of the other object
    int points = 0;
    Vector2 normal{};
    Vector2 point{};
    bool otherHasBody = false;
    std::string otherTag;
};

class Recorder : public Component {
public:
    std::vector<Event> events;

    void OnCollisionEnter2D(const Collision2D& c) override { Add("enter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Add("stay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("exit", c); }
    void OnTriggerEnter2D(Collider2D& o) override { AddTrigger("trigger-enter", o); }
    void OnTriggerStay2D(Collider2D& o) override { AddTrigger("trigger-stay", o); }
    void OnTriggerExit2D(Collider2D& o) override { AddTrigger("trigger-exit", o); }

    // An empty `other` matches every object, so Count("enter") counts all enters and
    // Count("enter", "Floor") only those with that name.
    int Count(const std::string& what, const std::string& other = "") const {
        int n = 0;
        for (const Event& e : events) {
            if (e.what == what && (other.empty() || e.other == other)) ++n;
        }
        return n;
    }
    // The pointer leads into `events`, so a later callback that grows the vector can leave it
    // dangling. Read it before running more frames.
    const Event* First(const std::string& what) const {
        for (const Event& e : events) {
            if (e.what == what) return &e;
        }
        return nullptr;
    }
    // Gives the whole history as text such as "enter:Floor", so a test can compare the order of
    // callbacks in one go.
    std::vector<std::string> Whats() const {
        std::vector<std::string> out;
        for (const Event& e : events)
            out.push_back(e.what + ":" + e.other);
        return out;
    }

private:
    long long Step() { return Physics2D(GetContext()).StepCount(); }
    void Add(const char* what, const Collision2D& c) {
        Event e;
        e.step = Step();
        e.what = what;
        e.other = c.GetGameObject().Name();
        e.points = c.ContactCount();
        // Contact 0 is read only when there is one; otherwise normal and point keep their zero
        // defaults, so check `points` before using them.
        if (e.points > 0) {
            e.normal = c.GetContact(0).Normal;
            e.point = c.GetContact(0).Point;
        }
        e.otherHasBody = c.GetRigidbody() != nullptr;
        e.otherTag = c.GetCollider().Tag();
        events.push_back(e);
    }
    // A trigger callback passes only the collider, so points, normal and point stay at their
    // defaults.
    void AddTrigger(const char* what, Collider2D& other) {
        Event e;
        e.step = Step();
        e.what = what;
        e.other = other.GetGameObject().Name();
        e.otherTag = other.Tag();
        e.otherHasBody = other.AttachedRigidbody() != nullptr;
        events.push_back(e);
    }
};

/// A static box whose top face is at `top`.
inline GameObject* MakeFloor(Context& ctx, float top = 0.0f, float width = 20.0f,
                             const char* name = "Floor") {
    // The box is 1 high, so its centre lies half a unit below `top`: with top 0 it sits at y -0.5.
    GameObject* floor = ctx.CreateGameObject(name);
    floor->SetTag("Wall");
    floor->GetTransform().SetPosition({0.0f, top - 0.5f});
    floor->AddComponent<BoxCollider2D>()->Size = {width, 1.0f};
    return floor;
}

// The position is the ball's centre: with radius 0.5, a ball at y 0.5 just touches a floor whose
// top is 0.
inline GameObject* MakeBall(Context& ctx, const char* name, Vector2 position, float radius = 0.5f) {
    GameObject* ball = ctx.CreateGameObject(name);
    ball->GetTransform().SetPosition(position);
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->Radius = radius;
    return ball;
}

/// Runs frames until `done` holds, at most `limit`; returns whether it held.
template <typename Pred>
bool RunUntil(TestSupport::Harness& h, Pred done, int limit = 600) {
    // The condition is tested before each frame, so no frame runs if it already holds. The last
    // test after the loop catches a condition met by the final frame.
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        h.Frames(1);
    }
    return done();
}

// std::to_string prints six decimals, so {1, 0.5} becomes "(1.000000, 0.500000)".
inline std::string Str(Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

}  // namespace PhysicsTest
