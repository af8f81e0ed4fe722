#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// Records every trigger callback its object receives as "self:Kind:other".
struct Recorder : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::function<void(Recorder&, Collider&)> onEnter, onStay, onExit;
    void Note(const char* kind, Collider& other) {
        if (log) log->push_back(gameObject().name() + ":" + kind + ":" + other.gameObject().name());
    }
    void OnTriggerEnter(Collider& other) override {
        Note("Enter", other);
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerStay(Collider& other) override {
        Note("Stay", other);
        if (onStay) onStay(*this, other);
    }
    void OnTriggerExit(Collider& other) override {
        Note("Exit", other);
        if (onExit) onExit(*this, other);
    }
};

class TriggerTest : public PhysicsFixture {
protected:
    Recorder& Record(GameObject& go) {
        auto& r = go.AddComponent<Recorder>();
        r.log = &log;
        return r;
    }
    // Swapping empties the log, so the next call sees only later events. Sorting removes the
    // dependence on delivery order but keeps repeated lines, which lets a test count Stay events.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> log;
};

using Strings = std::vector<std::string>;

// How the mover "m" and the volume "v" are built; the mover is moved by its transform each time.
struct PairCase {
    // moverKinematic has an effect only when moverBody is set. A volume with a body is given a
    // kinematic one.
    const char* name;
    bool moverTrigger, moverBody, moverKinematic;
    bool volumeTrigger, volumeBody;
};

// At least one side of each row is a trigger. The rows vary which side that is and whether a body
// is involved, and the expected events are the same for them all.
const PairCase kPairs[] = {
    {"static solid into static trigger", false, false, false, true, false},
    {"static trigger over static solid", true, false, false, false, false},
    {"kinematic solid into static trigger", false, true, true, true, false},
    {"kinematic trigger into kinematic solid", true, true, true, false, true},
    {"kinematic solid into kinematic trigger", false, true, true, true, true},
    {"trigger into trigger", true, false, false, true, false},
    {"weightless dynamic solid into static trigger", false, true, false, true, false},
};

}  // namespace

TEST_F(TriggerTest, PairKindsGetEnterStayExitOnBothObjects) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.name);
        GameObject& v = Make("v", {0, 0, 0});
        Box(v, glm::vec3(2), c.volumeTrigger);
        if (c.volumeBody) Body(v, true);
        Record(v);
        GameObject& m = Make("m", {5, 0, 0});
        Box(m, glm::vec3(1), c.moverTrigger);
        // Gravity is off so that a dynamic mover stays where its transform was put between the
        // steps.
        if (c.moverBody) Body(m, c.moverKinematic, false);
        Record(m);

        Step();
        EXPECT_EQ(Take(), Strings{});
        // The volume spans -1 to 1 and the mover now covers x from 0 to 1, so they overlap. At x =
        // 5 before and y = 5 later they are well apart.
        m.transform().SetPosition({0.5f, 0, 0});
        Step();
        EXPECT_EQ(Take(), (Strings{"m:Enter:v", "v:Enter:m"}));
        Step(2);
        // Two steps give two Stay events on each side. The entering step brought only Enter, and
        // the leaving step below brings only Exit.
        EXPECT_EQ(Take(), (Strings{"m:Stay:v", "m:Stay:v", "v:Stay:m", "v:Stay:m"}));
        m.transform().SetPosition({0, 5, 0});
        Step();
        EXPECT_EQ(Take(), (Strings{"m:Exit:v", "v:Exit:m"}));
        Step();
        EXPECT_EQ(Take(), Strings{});

        // Both objects go away before the next row reuses their names and places, and no pair may
        // be left over from them.
        Runtime::DestroyImmediate(m);
        Runtime::DestroyImmediate(v);
        EXPECT_EQ(World().TriggerPairCount(), 0u);
    }
}

TEST_F(TriggerTest, ActivationInsideEntersAndDeactivationLeavesWithoutExit) {
    GameObject& v = Make("v", {0, 0, 0});
    Box(v, glm::vec3(4), true);
    Record(v);
    GameObject& m = Make("m", {0, 0, 0});
    // Deactivated before its collider is added, so the collider must stay out of the world
    // although it lies inside the volume.
    m.SetActive(false);
    Box(m, glm::vec3(1));
    Record(m);
    Step();
    EXPECT_EQ(Take(), Strings{});

    m.SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Strings{"m:Enter:v", "v:Enter:m"}));

    m.SetActive(false);
    // Two steps show that the Exit is not merely late: a deactivated participant drops its pair
    // silently, and coming back starts with Enter.
    Step(2);
    EXPECT_EQ(Take(), Strings{});
    EXPECT_EQ(World().TriggerPairCount(), 0u);

    m.SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Strings{"m:Enter:v", "v:Enter:m"}));

    // Disabling only the collider is the same as deactivating: no exit, a fresh enter later.
    m.GetComponent<BoxCollider>()->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), Strings{});
    m.GetComponent<BoxCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Strings{"m:Enter:v", "v:Enter:m"}));
}

TEST_F(TriggerTest, IgnoredLayerPairRaisesNothingUntilSwitchedBackOn) {
    GameObject& v = Make("v", {0, 0, 0}, 8);
    Box(v, glm::vec3(4), true);
    Record(v);
    GameObject& m = Make("m", {0, 0, 0}, 5);
    Box(m, glm::vec3(1));
    Record(m);
    Physics::IgnoreLayerCollision(8, 5, true);
    // Set as (8, 5) and read as (5, 8): the order of the two layers does not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(5, 8));
    Step(2);
    EXPECT_EQ(Take(), Strings{});

    Physics::IgnoreLayerCollision(5, 8, false);
    Step();
    // The boxes overlapped all along, yet the first event is Enter, because an ignored pair was
    // not tracked.
    EXPECT_EQ(Take(), (Strings{"m:Enter:v", "v:Enter:m"}));

    // Moving the mover to an ignored layer ends the pair like leaving the volume.
    Physics::IgnoreLayerCollision(8, 2, true);
    m.SetLayer(2);
    Step();
    EXPECT_EQ(Take(), (Strings{"m:Exit:v", "v:Exit:m"}));
}

TEST_F(TriggerTest, ChildColliderNotifiesItsObjectAndTheBodyObject) {
    GameObject& v = Make("v", {0, 0, 0});
    Box(v, glm::vec3(4), true);
    Record(v);
    GameObject& player = Make("player", {10, 0, 0});
    Body(player, true);
    Record(player);
    GameObject& feet = scene->CreateObject("feet");
    feet.transform().SetParent(&player.transform(), ParentMode::ZeroLocal);
    auto& box = Box(feet, glm::vec3(1));
    Record(feet);
    EXPECT_EQ(box.attachedRigidbody(), player.GetComponent<Rigidbody>());

    // Only the parent is moved; the child collider is carried along into the volume.
    player.transform().SetPosition({0, 0, 0});
    Step();
    // The one collider pair gives three lines: it is reported to the collider's own object and to
    // the object holding the body, while the volume hears it once, with the child as the other
    // side.
    EXPECT_EQ(Take(), (Strings{"feet:Enter:v", "player:Enter:v", "v:Enter:feet"}));
}

TEST_F(TriggerTest, ResizedVolumeFollowsAtTheNextStep) {
    GameObject& v = Make("v", {0, 0, 0});
    auto& box = Box(v, glm::vec3(1), true);
    Record(v);
    GameObject& m = Make("m", {0, 0, 2});
    Box(m, glm::vec3(1));
    Step();
    EXPECT_EQ(Take(), Strings{});
    // The mover begins at z = 1.5. A depth of 4 extends the volume from 0.5 to 2 and creates the
    // overlap; the later centre of -3 puts it at -5 to -1, clear again. The mover has no Recorder,
    // so each event gives one line.
    box.SetSize({1, 1, 4});
    Step();
    EXPECT_EQ(Take(), Strings{"v:Enter:m"});
    box.SetCenter({0, 0, -3});
    Step();
    EXPECT_EQ(Take(), Strings{"v:Exit:m"});
}

TEST_F(TriggerTest, CallbacksMayDestroyOrDeactivateParticipants) {
    // Three movers enter one volume in the same step; the volume destroys the first one it hears about,
    // deactivates itself on the second, and nothing else may arrive.
    GameObject& v = Make("v", {0, 0, 0});
    Box(v, glm::vec3(4), true);
    auto& rv = Record(v);
    int calls = 0;
    rv.onEnter = [&](Recorder& self, Collider& other) {
        ++calls;
        if (calls == 1) Runtime::DestroyImmediate(other.gameObject());
        if (calls == 2) self.gameObject().SetActive(false);
    };
    for (const char* name : {"a", "b", "c"}) {
        GameObject& m = Make(name, {0, 0, 0});
        Box(m, glm::vec3(1));
        auto& r = Record(m);
        // A mover that destroys itself on entering.
        if (std::string(name) == "c")
            r.onEnter = [](Recorder& self, Collider&) { Runtime::DestroyImmediate(self.gameObject()); };
    }
    Step();
    EXPECT_EQ(calls, 2);
    log.clear();
    Step(2);
    EXPECT_EQ(Take(), Strings{});
    EXPECT_EQ(World().TriggerPairCount(), 0u);

    // The volume comes back: every mover still alive and inside enters again.
    v.SetActive(true);
    rv.onEnter = nullptr;
    Step();
    const Strings got = Take();
    EXPECT_FALSE(got.empty());
    for (const std::string& line : got) EXPECT_NE(line.find("Enter"), std::string::npos) << line;
}

TEST_F(TriggerTest, DestroyOnExitAndDelayedDestroyLeaveNoStalePair) {
    GameObject& v = Make("v", {0, 0, 0});
    Box(v, glm::vec3(4), true);
    Record(v);
    GameObject& m = Make("m", {0, 0, 0});
    Box(m, glm::vec3(1));
    Step();
    Take();
    // The mover is still alive when the next step begins. Whatever events that step raises are
    // discarded, and the test asks only that no pair outlives the object.
    Runtime::Destroy(m);  // at the end of the frame
    Step();
    Take();
    EXPECT_EQ(World().TriggerPairCount(), 0u);
    Step();
    EXPECT_EQ(Take(), Strings{});
}

TEST_F(TriggerTest, ThePassHoldsNoHandlesOfTheCollidersItPairs) {
    // Handles count on the collider's life token; the pair list and the delivery hold plain
    // pointers, so a contact costs no count traffic: the count is the same with the pair listed,
    // inside its callbacks and once it is gone.
    GameObject& v = Make("v", {0, 0, 0});
    BoxCollider& volume = Box(v, glm::vec3(4), true);
    auto& rv = Record(v);
    GameObject& m = Make("m", {0, 0, 0});
    BoxCollider& mover = Box(m, glm::vec3(1));
    Record(m);
    Step();
    EXPECT_EQ(Take(), (Strings{"m:Enter:v", "v:Enter:m"}));
    ASSERT_EQ(World().TriggerPairCount(), 1u);
    const long volumeCount = volume.Life().use_count();
    const long moverCount = mover.Life().use_count();
    std::vector<long> seen;
    rv.onStay = [&](Recorder&, Collider& other) {
        seen.push_back(other.Life().use_count());
        seen.push_back(volume.Life().use_count());
    };
    Step(2);
    EXPECT_EQ(seen, (std::vector<long>{moverCount, volumeCount, moverCount, volumeCount}));
    m.transform().SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Strings{"m:Exit:v", "m:Stay:v", "m:Stay:v", "v:Exit:m", "v:Stay:m", "v:Stay:m"}));
    EXPECT_EQ(World().TriggerPairCount(), 0u);
    EXPECT_EQ(mover.Life().use_count(), moverCount);
    EXPECT_EQ(volume.Life().use_count(), volumeCount);
}

TEST_F(TriggerTest, ExitCallbacksMayDestroyTheOtherOrChangeTheirOwnReceivers) {
    // Two movers leave the volume in one step. Hearing the first leave, the volume destroys the
    // second at once and takes a body (which rebuilds its own list of receivers while that list is
    // being walked): the second's exits never arrive, the first's reach both sides.
    GameObject& v = Make("v", {0, 0, 0});
    Box(v, glm::vec3(4), true);
    auto& rv = Record(v);
    GameObject& a = Make("a", {0, 0, 0});
    Box(a, glm::vec3(1));
    Record(a);
    GameObject& b = Make("b", {0, 0, 0});
    Box(b, glm::vec3(1));
    Record(b);
    Step();
    Take();
    rv.onExit = [&](Recorder& self, Collider& other) {
        if (&other.gameObject() != &a) return;
        Runtime::DestroyImmediate(b);
        Body(self.gameObject(), true);
    };
    a.transform().SetPosition({10, 0, 0});
    b.transform().SetPosition({-10, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Strings{"a:Exit:v", "v:Exit:a"}));
    EXPECT_EQ(World().TriggerPairCount(), 0u);
    // The volume, now on a kinematic body, still hears a mover come back.
    a.transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Strings{"a:Enter:v", "v:Enter:a"}));
}

TEST_F(TriggerTest, StillTriggersHearMoversAsWellWhenTheMoversLookForThem) {
    // A mover (a kinematic body of two parts, one on a child object) walks along a row of still
    // volumes. With few volumes each looks for what moved; with many the mover looks for them.
    // Either way every volume hears the same, a volume on an ignored layer nothing.
    World().IgnoreLayerCollision(2, 7, true);
    for (int volumes : {1, 8}) {
        SCOPED_TRACE(volumes);
        std::vector<GameObject*> made;
        for (int i = 0; i < volumes; ++i) {
            GameObject& v = Make("v" + std::to_string(i), {3.0f * i, 0, 0}, i == 1 ? 7 : 0);
            Box(v, glm::vec3(1), true);
            Record(v);
            made.push_back(&v);
        }
        GameObject& m = Make("m", {-3, 0, 0}, 2);
        Box(m, glm::vec3(0.5f));
        Body(m, true);
        GameObject& part = Make("part", {0, 0, 0}, 2);
        part.transform().SetParent(&m.transform(), ParentMode::ZeroLocal);
        part.transform().SetLocalPosition({0, 0, 2});
        Box(part, glm::vec3(0.5f));
        made.push_back(&m);
        Step();
        EXPECT_EQ(Take(), Strings{});
        // Into the first volume with the body's own box, then its part alone pokes into the second.
        m.transform().SetPosition({0, 0, 0});
        Step();
        EXPECT_EQ(Take(), Strings{"v0:Enter:m"});
        m.transform().SetPosition({3, 0, -2});
        Step();
        EXPECT_EQ(Take(), Strings{"v0:Exit:m"});  // v1 ignores the mover's layer
        if (volumes > 2) {
            m.transform().SetPosition({6, 0, -2});
            Step();
            EXPECT_EQ(Take(), Strings{"v2:Enter:part"});
            Step();
            EXPECT_EQ(Take(), Strings{"v2:Stay:part"});
            m.transform().SetPosition({20, 0, 0});
            Step();
            EXPECT_EQ(Take(), Strings{"v2:Exit:part"});
        }
        for (GameObject* go : made) Runtime::DestroyImmediate(*go);
        Take();
    }
}

TEST_F(TriggerTest, AMoverFindsStillVolumesWhereTheyNowStand) {
    // Many still volumes, so that the movers look for them: one volume moved away, one grown, one
    // taken out of the world for a while, one destroyed. Once they stand still again, a mover finds
    // each where it is now.
    std::vector<GameObject*> volumes;
    for (int i = 0; i < 8; ++i) {
        GameObject& v = Make("v" + std::to_string(i), {3.0f * i, 0, 0});
        Box(v, glm::vec3(1), true);
        Record(v);
        volumes.push_back(&v);
    }
    GameObject& m = Make("m", {-10, 0, 0});
    Box(m, glm::vec3(0.5f));
    Body(m, true);
    Step();
    volumes[2]->transform().SetPosition({6, 0, 10});
    volumes[3]->GetComponent<BoxCollider>()->SetSize(glm::vec3(1, 1, 7));
    volumes[4]->SetActive(false);
    Runtime::DestroyImmediate(*volumes[6]);
    Step(2);
    EXPECT_EQ(Take(), Strings{});

    struct Visit {
        glm::vec3 at;
        Strings heard;
    };
    const Visit visits[] = {
        {{6, 0, 0}, {}},                           // where v2 stood
        {{6, 0, 10}, {"v2:Enter:m"}},              // where it stands
        {{9, 0, 3}, {"v2:Exit:m", "v3:Enter:m"}},  // inside v3's grown reach
        {{12, 0, 0}, {"v3:Exit:m"}},               // v4 is inactive
        {{15, 0, 0}, {"v5:Enter:m"}},              // the rest stand as they were
        {{18, 0, 0}, {"v5:Exit:m"}},               // v6 is gone
        {{21, 0, 0}, {"v7:Enter:m"}},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.at.z + 100 * v.at.x);
        m.transform().SetPosition(v.at);
        Step();
        EXPECT_EQ(Take(), v.heard);
    }
    volumes[4]->SetActive(true);
    Step(2);
    EXPECT_EQ(Take(), (Strings{"v7:Stay:m", "v7:Stay:m"}));
    m.transform().SetPosition({12, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Strings{"v4:Enter:m", "v7:Exit:m"}));
}
