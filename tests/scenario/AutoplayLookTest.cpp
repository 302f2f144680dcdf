// What the bot sees between frames: found once a moment, and seen again as soon as a frame
// has run or the scene has changed.
#include <gtest/gtest.h>

#include "app/AutoplayLook.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/testing/TestDriver.h"

using namespace Engine;

namespace {

class Screen : public Component {};
class Popup : public Screen {};

}  // namespace

TEST(AutoplayLookTest, FindsWhatTheSceneWalkFindsAtEveryMoment) {
    GameObject* hidden = nullptr;
    GameObject* first = nullptr;
    TestDriver driver([&] {
        auto* canvas = GameObject::Create("Canvas");
        hidden = GameObject::Create("Hidden", canvas);
        hidden->AddComponent<Popup>();
        hidden->SetActive(false);
        first = GameObject::Create("First", canvas);
        first->AddComponent<Popup>();
        GameObject::Create("Second", canvas)->AddComponent<Screen>();
    });
    auto same = [](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(App::Look::FindLive<Screen>(), Scene::Root()->GetComponentInChildren<Screen>());
        EXPECT_EQ(App::Look::FindLive<Popup>(), Scene::Root()->GetComponentInChildren<Popup>());
    };
    // A subclass counts, an inactive subtree does not.
    ASSERT_NE(App::Look::FindLive<Popup>(), nullptr);
    EXPECT_EQ(App::Look::FindLive<Popup>()->gameObject(), first);
    same("at start");

    // Between frames, as a handler run by a tap would change it.
    hidden->SetActive(true);
    EXPECT_EQ(App::Look::FindLive<Popup>()->gameObject(), hidden);
    same("after an activation");

    // Being destroyed: FindLive passes over it, FindFirstIfLive answers nothing.
    GameObject::Destroy(hidden);
    EXPECT_EQ(App::Look::FindLive<Popup>()->gameObject(), first);
    EXPECT_EQ(App::Look::FindFirstIfLive<Popup>(), nullptr);
    driver.Frames(1);
    EXPECT_EQ(App::Look::FindFirstIfLive<Popup>()->gameObject(), first);
    same("after the frame");
}

TEST(AutoplayLookTest, TapChecksFollowTheScene) {
    GameObject* button = nullptr;
    GameObject* cover = nullptr;
    TestDriver driver([&] {
        auto* canvas = GameObject::Create("Canvas");
        canvas->transform().Stretch();
        button = GameObject::Create("Button", canvas);
        button->transform().Place({0.5f, 0.5f}, {300, 120}, {0, 0});
        button->AddComponent<Image>();
        cover = GameObject::Create("Cover", canvas);
        cover->transform().Place({0.5f, 0.5f}, {400, 200}, {0, 0});
        cover->AddComponent<Image>();
    });
    EXPECT_FALSE(App::Look::CanTap(button));
    cover->SetActive(false);
    EXPECT_TRUE(App::Look::CanTap(button));
    EXPECT_TRUE(App::Look::CanTap(button));
    cover->SetActive(true);
    EXPECT_FALSE(App::Look::CanTap(button));
    EXPECT_FALSE(App::Look::CanTap(nullptr));
}
