/*
 * Runs UI elements in a real scene: touches are queued, a frame is run, and what the panel and the
 * slider send is collected as text in one list. Expected positions are in screen pixels while the
 * scene text uses layout units, so most numbers are a layout value times the canvas scale. The
 * last test needs no touches and checks where an anchored object ends up on several screens.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Ui.h"

namespace sunbed {
namespace {

// A joystick panel under a settings panel with a slider, on a canvas laid out for 540x960 and
// shown on a screen twice that size.
struct UiScreen : ::testing::Test {
    Scene scene;
    ComponentRegistry registry;
    std::vector<std::string> heard;

    UiScreen() {
        InstallUi(scene, registry);
        // Twice 540x960 in both directions, which gives a scale of 2.
        scene.screenSize = {1080, 1920};
        SceneLoader(scene, registry)
            .Load(Json::parse(R"({"objects": [
          {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
            {"name": "Joystick", "components": [{"type": "UiPanel"}], "children": [
              {"name": "Pad", "position": [100, 100, 0], "components": [{"type": "UiImage", "size": [80, 80]}]}]},
            {"name": "Settings", "position": [270, 480, 0], "components": [{"type": "UiImage", "size": [400, 300], "raycastTarget": true}],
             "children": [{"name": "Music", "position": [0, 50, 0],
                           "components": [{"type": "UiSlider", "size": [200, 40], "minValue": 0, "maxValue": 10, "value": 5}]}]}
          ]}
        ]})"),
                  "test.json");
        scene.Frame(1.0 / 60);
        auto& panel = *scene.Find("Joystick")->Get<UiPanel>();
        auto& owner = *scene.Find("Pad")->Get<UiImage>();
        // The listeners belong to the Pad's image, not to the panel that sends, so destroying the
        // Pad drops them while the panel lives on.
        panel.onPress.Listen(owner, [this](const PointerEvent& e) { Heard("press", e); });
        panel.onDrag.Listen(owner, [this](const PointerEvent& e) { Heard("drag", e); });
        panel.onRelease.Listen(owner, [this](const PointerEvent& e) { Heard("release", e); });
        // Has no owner, unlike the three above, so it isn't tied to the life of any behaviour.
        Slider().onValueChanged.Listen([this](float v) { heard.push_back("value " + std::to_string(v)); });
    }
    void Heard(const char* what, const PointerEvent& e) {
        heard.push_back(std::string(what) + " " + std::to_string(int(e.position.x)) + "," +
                        std::to_string(int(e.position.y)));
    }
    UiSlider& Slider() { return *scene.Find("Music")->Get<UiSlider>(); }
    // Gives each event a frame of its own, so a press is handled before the drag that follows is
    // queued.
    void Touch(InputEvent::Type type, glm::vec2 at) {
        scene.QueueInput({type, at});
        scene.Frame(1.0 / 60);
    }
    void SetSettingsShown(bool shown) { scene.Find("Settings")->SetActive(shown); }
};

TEST_F(UiScreen, TheCanvasScalesItsLayoutToTheScreen) {
    EXPECT_FLOAT_EQ(scene.Find("Canvas")->Get<UiCanvas>()->ScaleFactor(), 2.0f);
    const UiRect pad = scene.Find("Pad")->Get<UiImage>()->ScreenRect();
    // The position is the centre: 100 - 80 / 2 = 60 layout units, times 2 is 120, and the far
    // corner is 140 * 2 = 280.
    EXPECT_EQ(pad.min, glm::vec2(120, 120));
    EXPECT_EQ(pad.max, glm::vec2(280, 280));
    const UiRect panel = scene.Find("Joystick")->Get<UiPanel>()->ScreenRect();
    EXPECT_EQ(panel.max, glm::vec2(1080, 1920)) << "a full-screen panel covers the screen";
}

TEST_F(UiScreen, ThePanelReportsItsTouchFromPressToReleaseWithScreenPositions) {
    SetSettingsShown(false);
    Touch(InputEvent::Type::Press, {200, 300});
    Touch(InputEvent::Type::Drag, {260, 420});
    Touch(InputEvent::Type::Release, {260, 420});
    EXPECT_EQ(heard, (std::vector<std::string>{"press 200,300", "drag 260,420", "release 260,420"}));
}

TEST_F(UiScreen, AnOpenSettingsPanelTakesTouchesOffTheJoystick) {
    // The settings panel covers x 140..940 and y 660..1260 in pixels and the slider y 1020..1100,
    // so this point is on the panel and below the slider. The drag and release that follow must
    // not reach the joystick either.
    Touch(InputEvent::Type::Press, {540, 960});  // on the settings panel, beside the slider
    Touch(InputEvent::Type::Drag, {540, 700});
    Touch(InputEvent::Type::Release, {540, 700});
    Touch(InputEvent::Type::Press, {100, 100});  // outside it: the joystick
    EXPECT_EQ(heard, (std::vector<std::string>{"press 100,100"}));
}

TEST_F(UiScreen, ASliderFollowsItsTouchEvenOutsideAndSendsEachChange) {
    // The slider spans x 340..740 on this screen.
    Touch(InputEvent::Type::Press, {440, 1060});
    // The press gives (440 - 340) / 400 = 0.25 of the range 0..10, so 2.5. This drag is far past
    // the right end and is clamped to 10; the next one gives 10 again and sends nothing.
    Touch(InputEvent::Type::Drag, {2000, 200});
    Touch(InputEvent::Type::Drag, {3000, 200});
    Touch(InputEvent::Type::Release, {3000, 200});
    EXPECT_EQ(heard, (std::vector<std::string>{"value 2.500000", "value 10.000000"}));
    EXPECT_FLOAT_EQ(Slider().GetValue(), 10.0f);
}

TEST_F(UiScreen, SettingASliderClampsItAndSendsOnlyRealChanges) {
    // Starts from 5, so clamping to 0 is a change and is sent. The 0 that follows is not, and 7
    // is.
    Slider().SetValue(-3.0f);
    Slider().SetValue(0.0f);
    Slider().SetValue(7.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"value 0.000000", "value 7.000000"}));
    EXPECT_FLOAT_EQ(Slider().Fraction(), 0.7f);
}

TEST_F(UiScreen, ListenersOfADestroyedBehaviourAreDropped) {
    SetSettingsShown(false);
    scene.Destroy(*scene.Find("Pad"));
    // The destroy takes effect at the end of this frame, so the press below comes after the owner
    // is gone.
    scene.Frame(1.0 / 60);
    Touch(InputEvent::Type::Press, {10, 10});
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(scene.Find("Joystick")->Get<UiPanel>()->onPress.ListenerCount(), 0u);
}

TEST_F(UiScreen, ElementsOutsideAScreenCanvasStandInTheWorld) {
    // Has no parent, so there is no canvas above it to lay it out on the screen.
    Object& label = scene.CreateObject("Price");
    auto& text = label.Add<UiText>();
    EXPECT_EQ(text.ScreenCanvas(), nullptr);
    EXPECT_NE(scene.Find("Music")->Get<UiSlider>()->ScreenCanvas(), nullptr);
}

// A gear pinned to the safe area's top-left corner, on screens of every shape and way up.
TEST(UiAnchor, KeepsItsObjectAtItsCornerOfTheSafeAreaOnEveryScreen) {
    Scene scene;
    ComponentRegistry registry;
    InstallUi(scene, registry);
    SceneLoader(scene, registry)
        .Load(Json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
            {"name": "Gear", "components": [{"type": "UiImage", "size": [76, 76]},
                                            {"type": "UiAnchor", "anchor": [0, 1], "offset": [50, -46]}]}]}]})"),
              "test.json");
    struct Case {
        glm::vec2 screen;
        glm::vec4 safeArea;  // top, right, bottom, left
        float scale;         // pixels per layout unit: the same whichever way up
        glm::vec2 centre;
    };
    // The scale is the smaller of short side / 540 and long side / 960: 1170 / 540 = 2.1667 for
    // the phone either way up, but 1024 / 960 for the 768x1024 screen. The centre is the safe
    // area's top-left corner plus the scaled offset, with y growing upwards: 2532 - 141 - 46 *
    // 2.1667 = 2291.33. In the last case the insets of 80 overlap on a height of 100, and the top
    // edge is taken to be the bottom inset, 80.
    const Case cases[] = {
        {{540, 960}, {0, 0, 0, 0}, 1.0f, {50, 914}},
        {{1170, 2532}, {141, 0, 102, 0}, 2.1666667f, {108.33333f, 2291.3333f}},
        {{2532, 1170}, {0, 141, 63, 141}, 2.1666667f, {249.33333f, 1070.3333f}},
        {{768, 1024}, {0, 0, 0, 0}, 1024.0f / 960.0f, {53.333332f, 974.93335f}},
        {{100, 100},
         {80, 0, 80, 0},
         100.0f / 960.0f,
         {50 * 100.0f / 960.0f, 80 - 46 * 100.0f / 960.0f}},  // no room left
    };
    for (const Case& c : cases) {
        // The same scene goes through all the screens, so the anchor has to follow a change of
        // size or safe area within one frame.
        scene.screenSize = c.screen;
        scene.safeArea = c.safeArea;
        scene.Frame(1.0 / 60);
        EXPECT_FLOAT_EQ(scene.Find("Canvas")->Get<UiCanvas>()->ScaleFactor(), c.scale) << c.screen.x;
        const UiRect gear = scene.Find("Gear")->Get<UiImage>()->ScreenRect();
        // Compares the middle of the image, so its size of 76 doesn't enter into the expected
        // numbers.
        EXPECT_NEAR((gear.min.x + gear.max.x) / 2, c.centre.x, 1e-3f) << c.screen.x;
        EXPECT_NEAR((gear.min.y + gear.max.y) / 2, c.centre.y, 1e-3f) << c.screen.x;
    }
}

}  // namespace
}  // namespace sunbed
