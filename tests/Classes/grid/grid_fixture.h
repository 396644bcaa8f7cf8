#pragma once
// A running scene holding one grid of 200 x 300 points with its centre at (320, 480), so that the view
// spans x 220..420 and y 330..630 in design space. Items are plain nodes of a given size. Drawing is on,
// because the grid lays itself out when it is drawn.
#include "GameFramework/FrameworkExpanded/GridView/Adapter.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace grid_test {

/// Writes an opaque w x h PNG of one colour (once per size and colour) and returns its path.
std::string picture(int w, int h, engine::Color4B colour = {255, 255, 255, 255});

/// Records every adapter hook as "down:3", "up:3", "cancel:3", "long:3" (1-based cell positions).
class SpyAdapter : public Adapter {
public:
    explicit SpyAdapter(GridView* grid) : Adapter(grid) {}
    void itemDown(engine::Node* cell) override;
    void itemUp(engine::Node* cell) override;
    void itemCancel(engine::Node* cell) override;
    void itemLongClick(engine::Node* cell) override;
    std::vector<std::string> calls;

private:
    void record(const char* what, engine::Node* cell);
};

class GridFixture : public ::testing::Test {
protected:
    static constexpr engine::Vec2 CENTRE{320, 480};
    static constexpr engine::Size VIEW{200, 300};

    void SetUp() override;
    void TearDown() override;
    /// A vertical one-column grid with spacing 10 and `count` items of w x h, fed by a SpyAdapter.
    void makeColumn(int count, float w = 100, float h = 80);
    /// The design-space centre of item i (1-based) as it stands now.
    engine::Vec2 itemCentre(long i) const;
    void frame(int n = 1) { driver->step(n); }

    std::unique_ptr<testing_support::EngineDriver> driver;
    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
    GridView* grid = nullptr;
    SpyAdapter* adapter = nullptr;
    std::vector<long> clicks;
};

} // namespace grid_test
