// Scene singletons: an empty lookup is remembered, yet a singleton that appears later (made,
// enabled, or brought by the next scene) is found.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/flow/Singleton.h"

namespace {

class Beacon : public game::Singleton<Beacon> {};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() : scene(&rt.scenes().CreateScene("one")) { rt.scenes().SetActiveScene(*scene); }
    engine::Runtime rt;
    engine::Scene* scene;
};

TEST_F(SingletonTest, AbsentUntilMadeEnabledOrLoaded) {
    EXPECT_EQ(Beacon::Instance(), nullptr);
    EXPECT_EQ(Beacon::Instance(), nullptr);  // asked again: still none, from the remembered answer

    // Made in this scene after the empty lookup.
    engine::GameObject& a = scene->CreateObject("a");
    Beacon& first = a.AddComponent<Beacon>();
    EXPECT_EQ(Beacon::Instance(), &first);

    // Gone: searched once more, then none.
    engine::Runtime::DestroyImmediate(a);
    EXPECT_EQ(Beacon::Instance(), nullptr);

    // Made on an inactive object: not a candidate until its object turns active.
    engine::GameObject& b = scene->CreateObject("b");
    b.SetActive(false);
    Beacon& second = b.AddComponent<Beacon>();
    EXPECT_EQ(Beacon::Instance(), nullptr);
    b.SetActive(true);
    EXPECT_EQ(Beacon::Instance(), &second);
    engine::Runtime::DestroyImmediate(b);
    EXPECT_EQ(Beacon::Instance(), nullptr);

    // A scene that holds one, built before the lookup.
    engine::Scene& next = rt.scenes().CreateScene("two");
    Beacon* third = nullptr;
    {
        engine::Runtime::BuildScope build;
        third = &next.CreateObject("c").AddComponent<Beacon>();
    }
    EXPECT_EQ(Beacon::Instance(), third);
}

}  // namespace
