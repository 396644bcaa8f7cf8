// A player's first minute from the launch: splash, home with its spoken title, the map with the gender
// and age questions and then the phone call; a second launch asks nothing again.
#include "home_fixture.h"

#include "GameFramework/FrameworkExpanded/GridView/CorrectUIScrollView.h"
#include "engine/core/application.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "scenes/home/HomeScene.h"
#include "scenes/map/CallLayer.h"
#include "scenes/map/ChooseAgeLayer.h"
#include "scenes/map/MapScene.h"

namespace home_test {
namespace {

class LaunchTest : public HomeFixture {
protected:
    template <class T> T* screen() const { return testing_support::firstChildOfType<T>(find("")); }
    void launch() {
        app.reset(createGameApplication());
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        driver->step(2);
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        app.reset();
        HomeFixture::TearDown();
    }
    std::unique_ptr<engine::Application> app;
};

TEST_F(LaunchTest, AFreshInstallGoesFromTheSplashThroughTheQuestionsToThePhoneCall) {
    launch();
    EXPECT_EQ(screen<HomeScene>(), nullptr) << "the splash first";
    driver->advance(2.5f);
    ASSERT_NE(screen<HomeScene>(), nullptr);
    EXPECT_TRUE(played("sounds/voice/title.mp3"));

    tapNode(find("btn_play"));
    driver->advance(3.0f);
    ASSERT_NE(screen<MapScene>(), nullptr);
    tapNode(find("boy_16"));
    tapNode(find("btn_sex"));
    driver->advance(3.0f);
    ChooseAgeLayer* wheel = all<ChooseAgeLayer>().front();
    const engine::Vec2 w = centreOf(wheel->getScrollView());
    driver->drag(w, w + engine::Vec2(60, 0), 10);
    driver->step(2);
    tapNode(find("btn_age"));
    driver->advance(1.0f);
    EXPECT_EQ(all<CallLayer>().size(), size_t(1));

    // The second launch: home, then the map without any question.
    engine::Director::getInstance()->reset();
    launch();
    driver->advance(2.5f);
    ASSERT_NE(screen<HomeScene>(), nullptr);
    tapNode(find("btn_play"));
    driver->advance(3.0f);
    ASSERT_NE(screen<MapScene>(), nullptr);
    EXPECT_EQ(find("btn_sex"), nullptr);
    EXPECT_EQ(find("btn_age"), nullptr);
}

} // namespace
} // namespace home_test
