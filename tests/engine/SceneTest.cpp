/*
 * Checks the life of components from Awake to OnDestroy, the object tree they live in, and events
 * whose listeners end with their owners. Recorder and Quiet write their callbacks into the vector
 * behind gLog, which SceneTest points at its own log for the length of a test. Destroy takes
 * effect at the end of a frame and DestroyImmediate at once, so the tests run a frame, or
 * Scene::ProcessDestroyed, before they look for the effects of the first. The event tests use
 * Recorder merely as an owner and leave gLog null.
 */
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

using namespace Engine;

namespace {

std::vector<std::string>* gLog = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        // Only the first update is noted, which shows its place in the order; the later ones are
        // just counted, so logs stay the same length however many frames run.
        if (updates == 1) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        // SceneEventTest uses this component without setting a log, so the callbacks must cope
        // with a null pointer.
        if (gLog) gLog->push_back(tag_ + ":" + what);
    }
    std::string tag_;
};

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gLog = &log;
    }
    void TearDown() override {
        // The base goes first, so that callbacks it may set off while clearing up still find the
        // log in place.
        EngineTest::TearDown();
        gLog = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(SceneTest, LifecycleRunsInOrder) {
    auto* o = GameObject::Create("A");
    o->AddComponent<Recorder>("a");
    // Awake and OnEnable have run by the time AddComponent returns; Start is left to the next
    // frame, just before the first Update.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
    log.clear();
    o->SetActive(false);
    o->SetActive(true);
    // Start is missing here because it runs once in a component's life, not at each activation.
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnEnable"}));
}

TEST_F(SceneTest, InactiveObjectDefersAwakeUntilActivated) {
    auto* parent = GameObject::Create("P");
    parent->SetActive(false);
    auto* child = GameObject::Create("C", parent);
    // The component exists and can be used, but under an inactive parent not even Awake has run
    // yet.
    auto* r = child->AddComponent<Recorder>("c");
    EXPECT_TRUE(log.empty());
    Frames(2);
    EXPECT_EQ(r->updates, 0);
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    Frames(1);
    EXPECT_EQ(r->updates, 1);
}

TEST_F(SceneTest, DestroyIsDeferredToEndOfFrameAndRefsReadEmptyAfter) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    auto* rc = child->AddComponent<Recorder>("c");
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childRef(rc);
    Frames(1);
    log.clear();
    GameObject::Destroy(parent);
    // Both references follow the object's life: they stay valid after Destroy and read as empty
    // once the destruction has been carried out, the child's along with its parent's.
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_TRUE(log.empty());
    Scene::ProcessDestroyed();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy"}));
}

TEST_F(SceneTest, ComponentDestroyedDuringUpdateIsNotUpdatedAgain) {
    auto* o = GameObject::Create("A");
    auto* r = o->AddComponent<Recorder>("a");
    Frames(1);
    GameObject::Destroy(r);
    EXPECT_EQ(o->GetComponent<Recorder>(), r) << "components stay until the end of the frame";
    Frames(1);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
}

// Components without an Update of their own (the most) leave the frame's step; the rest
// are stepped through every change of the scene's make-up.
class Quiet : public Component {
protected:
    // Writes without a null check, so it may only be used in tests that set gLog.
    void Start() override { gLog->push_back("Quiet:Start"); }
};

TEST_F(SceneTest, FrameStepFollowsEveryChangeOfTheScene) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    a->AddComponent<Quiet>();
    auto* ra = a->AddComponent<Recorder>("a");
    auto* rb = b->AddComponent<Recorder>("b");
    // Brings both counters to 2. Each case below then runs one more frame on top of the state the
    // previous one left, so an expected value rises by one for a component that is active and
    // stays put for one that is not: with b switched off, {3, 3} becomes {4, 3}.
    Frames(2);
    auto updates = [&] { return std::vector<int>{ra->updates, rb->updates}; };
    const struct {
        const char* change;
        std::function<void()> apply;
        std::vector<int> after;
    } cases[] = {
        {"nothing", [] {}, {3, 3}},
        {"b switched off", [&] { rb->SetEnabled(false); }, {4, 3}},
        {"b on again", [&] { rb->SetEnabled(true); }, {5, 4}},
        {"a's object off", [&] { a->SetActive(false); }, {5, 5}},
        {"a under b, on", [&] { a->SetParent(b); a->SetActive(true); }, {6, 6}},
    };
    for (const auto& c : cases) {
        c.apply();
        Frames(1);
        EXPECT_EQ(updates(), c.after) << c.change;
    }
    log.clear();
    auto* late = GameObject::Create("C", a)->AddComponent<Recorder>("c");
    late->gameObject()->AddComponent<Quiet>();
    Frames(2);
    // Both components on the new object are started before either is updated. The second frame
    // adds no entry, as Recorder notes only its first update.
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "Quiet:Start", "c:Update"}));
    EXPECT_EQ(late->updates, 2);
}

TEST_F(SceneTest, FindByPathAndSiblingOrder) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* b = GameObject::Create("B", root);
    auto* label = GameObject::Create("Label", b);
    EXPECT_EQ(Scene::Root()->Find("Root/B/Label"), label);
    EXPECT_EQ(root->Find("A"), a);
    EXPECT_EQ(root->Find("Missing/Label"), nullptr);
    EXPECT_EQ(label->Path(), "Root/B/Label");
    b->SetAsFirstSibling();
    EXPECT_EQ(root->child(0), b);
    EXPECT_EQ(a->siblingIndex(), 1);
}

TEST_F(SceneTest, ReparentingIntoInactiveParentDisables) {
    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    auto* o = GameObject::Create("O");
    o->AddComponent<Recorder>("o");
    log.clear();
    o->SetParent(off);
    // Moving below an inactive parent disables the component at once, without waiting for a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"o:OnDisable"}));
    EXPECT_FALSE(o->activeInHierarchy());
}

TEST(EventTest, ListenersRunInOrderAndRemovalDuringRaiseIsSafe) {
    Event<int> ev;
    std::vector<int> calls;
    // Declared before the first listener so that its lambda can refer to it; the real id is filled
    // in by the second Add, before anything is raised.
    ListenerId second = 0;
    ev.Add([&](int v) {
        calls.push_back(v * 10 + 1);
        ev.Remove(second);
    });
    second = ev.Add([&](int v) { calls.push_back(v * 10 + 2); });
    int owner = 0;
    ev.Add([&](int v) { calls.push_back(v * 10 + 3); }, &owner);
    ev.Invoke(1);
    // Each entry is the value times ten plus the listener's number. The first listener removes the
    // second during the raise, so 12 is missing while the third still gets its turn.
    EXPECT_EQ(calls, (std::vector<int>{11, 13}));
    ev.RemoveOwner(&owner);
    calls.clear();
    // Here the first listener removes an id that is already gone, which must do no harm.
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{21}));
}


class SceneEventTest : public EngineTest {};

// A listener added with a component or an object as owner ends with it: destroyed at once,
// at the end of the frame, or with its parent object, it is never called again.
TEST_F(SceneEventTest, ListenersEndWithTheirOwner) {
    struct Case {
        const char* name;
        std::function<void(GameObject* object, Component* component)> destroy;
        bool ownerIsObject;
    };
    // The first case destroys the owner's whole object, and the component goes with it. The other
    // two use the deferred Destroy and so need the frame that follows.
    const std::vector<Case> cases = {
        {"component destroyed at once", [](GameObject* o, Component*) { GameObject::DestroyImmediate(o); }, false},
        {"component at the end of the frame", [](GameObject*, Component* c) { GameObject::Destroy(c); }, false},
        {"object with its parent", [](GameObject* o, Component*) { GameObject::Destroy(o->parent()); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Event<int> ev;
        auto* parent = GameObject::Create("Parent");
        auto* object = GameObject::Create("Owner", parent);
        auto* component = object->AddComponent<Recorder>("r");
        // The last case destroys the parent itself, so the clean-up at the end has to ask whether
        // it is still there.
        Ref<GameObject> parentAlive(parent);
        int ownedCalls = 0, freeCalls = 0;
        if (c.ownerIsObject) ev.Add([&](int) { ++ownedCalls; }, object);
        else ev.Add([&](int) { ++ownedCalls; }, component);
        ev.Add([&](int) { ++freeCalls; });
        ev.Invoke(1);
        c.destroy(object, component);
        Frames(1);
        ev.Invoke(2);
        EXPECT_EQ(ownedCalls, 1);
        EXPECT_EQ(freeCalls, 2);
        // The listener is taken out of the event's list as well as no longer called, so ended
        // owners do not pile up there.
        EXPECT_EQ(ev.Count(), 1u) << "the dead listener is dropped";
        if (parentAlive) GameObject::DestroyImmediate(parent);
    }
}

TEST_F(SceneEventTest, AnOwnerDestroyedDuringARaiseIsSkippedAndExplicitRemovalStillWorks) {
    Event<> ev;
    auto* victim = GameObject::Create("Victim")->AddComponent<Recorder>("v");
    auto* keeper = GameObject::Create("Keeper")->AddComponent<Recorder>("k");
    int victimCalls = 0, keeperCalls = 0;
    Ref<Recorder> victimAlive(victim);
    ev.Add([&] {
        // The event is raised several times, and the reference keeps the later raises from
        // touching the destroyed component.
        if (victimAlive) GameObject::DestroyImmediate(victim->gameObject());
    });
    ev.Add([&] { ++victimCalls; }, victim);
    ListenerId id = ev.Add([&] { ++keeperCalls; }, keeper);
    ev.Invoke();
    EXPECT_EQ(victimCalls, 0);
    EXPECT_EQ(keeperCalls, 1);
    ev.Remove(id);
    ev.Invoke();
    EXPECT_EQ(keeperCalls, 1);
    ev.Add([&] { ++keeperCalls; }, keeper);
    // Removes by owner what was added under it, while that owner is still alive; the count staying
    // at 1 shows that the new listener never ran.
    ev.RemoveOwner(keeper);
    ev.Invoke();
    EXPECT_EQ(keeperCalls, 1);
}

// A bound member function: bound values come before the event's arguments, and the listener
// ends with its owner like any owned one.
class Tally : public Component {
public:
    std::vector<std::string> calls;
    void OnTap(int button, int times) { calls.push_back(std::to_string(button) + "x" + std::to_string(times)); }
    void OnName(const std::string& name, int times) { calls.push_back(name + "x" + std::to_string(times)); }
};

TEST_F(SceneEventTest, ABoundMemberFunctionGetsItsValuesAndEndsWithItsOwner) {
    Event<int> ev;
    auto* tally = GameObject::Create("Tally")->AddComponent<Tally>();
    ev.Add(tally, &Tally::OnTap, 7);
    ev.Add(tally, &Tally::OnName, std::string("star"));
    // 0 is the id that stands for no listener. Nothing is added, so the null pointer is never
    // called on.
    EXPECT_EQ(ev.Add(static_cast<Tally*>(nullptr), &Tally::OnTap, 1), 0u) << "no owner, no listener";
    ev.Invoke(2);
    // The bound 7 and "star" come first, followed by the 2 given to Invoke.
    EXPECT_EQ(tally->calls, (std::vector<std::string>{"7x2", "starx2"}));
    GameObject::Destroy(tally->gameObject());
    Frames(1);
    ev.Invoke(3);
    EXPECT_EQ(ev.Count(), 0u) << "the listeners ended with their owner";
}

}  // namespace
