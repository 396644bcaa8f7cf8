#include "Component/runtimeLibs/tool_core/AroundTool.h"
#include "engine/scene/sprite.h"
#include "tool_fixture.h"

#include <cmath>

using namespace tools_test;
using engine::Vec2;

namespace {

// A 40 x 40 picture whose tip lies 20 points below the finger; the centre to circle at (320, 480).
class AroundToolTest : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        manager->clear(true); // the tool listens to touches itself
        tool = AroundTool::create(picture(40, 40));
        ASSERT_NE(tool, nullptr);
        tool->setPosition(320, 500);
        content->addChild(tool, 3);
        tool->setAroundCenterPoint(Vec2(320, 480));
        tool->setCircleCallback([this](engine::Ref*, float d) { reports.push_back(d); });
    }
    /// A finger whose tip is at `tip`.
    static Vec2 finger(Vec2 tip) { return tip + Vec2(0, 20); }
    /// Down with the tip on the first point (the tool is put under that finger), then along the others.
    void circle(const std::vector<Vec2>& tips) {
        tool->setPosition(finger(tips.front()));
        tool->setOriginalPosition(tool->getPosition());
        driver->touchDown(0, finger(tips.front()));
        for (size_t i = 1; i < tips.size(); ++i)
            driver->touchMove(0, finger(tips[i]));
    }
    static Vec2 onRing(float degreesClockwiseFromTop, float radius = 35) {
        float a = engine::degreesToRadians(degreesClockwiseFromTop);
        return Vec2(320 + radius * std::sin(a), 480 + radius * std::cos(a));
    }
    AroundTool* tool = nullptr;
    std::vector<float> reports;
};

TEST_F(AroundToolTest, ClockwiseStepsReportTenEachFromTheSecondOn) {
    EXPECT_TRUE(tool->getClockwise());
    std::vector<Vec2> tips;
    for (int deg = 0; deg <= 180; deg += 30)
        tips.push_back(onRing(float(deg)));
    circle(tips);
    // Six steps of 30 degrees: the first only starts the comparison (and is measured again from the same
    // point by the second); each later one turns clockwise.
    EXPECT_EQ(reports, std::vector<float>(tips.size() - 2, 10.0f));
}

TEST_F(AroundToolTest, TheOtherDirectionCountsOnlyWhenChosen) {
    std::vector<Vec2> tips;
    for (int deg = 0; deg >= -180; deg -= 30)
        tips.push_back(onRing(float(deg)));
    circle(tips);
    EXPECT_TRUE(reports.empty());
    driver->touchUp(0, finger(tips.back()));
    driver->advance(1.0f);
    tool->setClockwise(false);
    circle(tips);
    ASSERT_FALSE(reports.empty());
    EXPECT_FLOAT_EQ(reports.front(), -10);
}

TEST_F(AroundToolTest, OnlyStepsInsideTheRingCount) {
    struct Case {
        float radius;
        float stepDegrees;
        bool counts;
    };
    // the band is 10 < d < 60
    for (const Case& c : {Case{9.9f, 30, false}, Case{60.1f, 30, false}, Case{59.5f, 30, true},
                          Case{10.5f, 90, true}, Case{35, 25, true}}) {
        reports.clear();
        std::vector<Vec2> tips;
        for (int i = 0; i < 6; ++i)
            tips.push_back(onRing(float(i) * c.stepDegrees, c.radius));
        circle(tips);
        EXPECT_EQ(!reports.empty(), c.counts) << c.radius << " / " << c.stepDegrees;
        driver->touchUp(0, finger(tips.back()));
        driver->advance(1.0f);
    }
}

TEST_F(AroundToolTest, AMissedTouchLeavesTheZOrderAlone) {
    driver->touchDown(0, Vec2(20, 20)); // misses
    driver->touchUp(0, Vec2(20, 20));
    tool->setLocalZOrder(5); // the owner changes it later
    driver->touchDown(0, tool->getPosition());
    EXPECT_GT(tool->getLocalZOrder(), 1000);
    driver->touchUp(0, tool->getPosition());
    driver->advance(0.1f);
    EXPECT_EQ(tool->getLocalZOrder(), 5);
}

TEST_F(AroundToolTest, ReleaseGlidesBackAt1920PointsPerSecond) {
    driver->touchDown(0, Vec2(320, 500));
    driver->touchMove(0, Vec2(320 + 960, 500));
    EXPECT_EQ(tool->getPosition(), Vec2(1280, 500));
    driver->touchUp(0, Vec2(1280, 500));
    driver->advance(0.45f);
    EXPECT_GT(tool->getPositionX(), 320);
    driver->advance(0.1f);
    EXPECT_EQ(tool->getPosition(), Vec2(320, 500));
}

} // namespace
