// Drawing a polygon's outline from inside a node's draw.
#include "GameFramework/KestroLibrary/utils/Polygon.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

using engine::Vec2;

namespace {
// The outline is drawn while the engine draws the scene, as part of a normal frame. The node's
// transform is ignored, so the polygon's points must already be in design coordinates.
class OutlineNode : public engine::Node {
public:
    gameFramework::Polygon polygon;
    void draw(engine::Renderer&, const engine::AffineTransform&) override { polygon.draw(); }
};
} // namespace

TEST(PolygonDraw, OutlineRunsThroughEveryEdgeIncludingTheClosingOne) {
    testing_support::EngineDriver driver;
    ASSERT_TRUE(driver.glReady());
    engine::Scene* scene = engine::Scene::create();
    auto* node = new OutlineNode();
    // Half-point coordinates put the one-point-wide lines over whole pixels.
    node->polygon = gameFramework::Polygon(
        {Vec2(100.5f, 100.5f), Vec2(300.5f, 100.5f), Vec2(300.5f, 400.5f), Vec2(100.5f, 400.5f)});
    scene->addChild(node);
    // The scene keeps its own reference to the child, so the one from new is given up here. The
    // node then lives as long as the scene holds it.
    node->release();
    engine::Director::getInstance()->runWithScene(scene);
    driver.step();
    // Must follow the step that drew the scene, because the pixel checks below read the captured
    // picture.
    driver.capture();

    const engine::Color4B white(255, 255, 255, 255);
    // Each sample lies 0.1 off the middle of its line, well inside the half point that the line
    // covers on either side, and far from the corners, so only the edge named can colour it.
    EXPECT_EQ(driver.pixelAtDesign(Vec2(200.2f, 100.6f)), white) << "first edge";
    EXPECT_EQ(driver.pixelAtDesign(Vec2(300.6f, 250.2f)), white) << "second edge";
    EXPECT_EQ(driver.pixelAtDesign(Vec2(200.2f, 400.6f)), white) << "third edge";
    EXPECT_EQ(driver.pixelAtDesign(Vec2(100.6f, 250.2f)), white)
        << "closing edge from the last point to the first";
    EXPECT_NE(driver.pixelAtDesign(Vec2(250, 150)), white) << "inside stays empty";
}
