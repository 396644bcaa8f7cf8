#pragma once
// The decorating screen on the engine driver: the kitchen fixture plus the launch's design size of the
// frame's shape, drawing on (the tray lays its pages out when drawn), the item table as at launch, and
// helpers that find tools, cells and bar buttons on screen and drive them with fingers.
#include "chocolate_fixture.h"

#include <string>

class ChocolateDiyScene;
class Tool;

namespace chocolate_test {

class DiyFixture : public ChocolateFixture {
protected:
    void SetUp() override;

    /// Builds the scene, runs it and lets its entrance finish.
    void startScene();
    engine::Vec2 toolCentre(Tool* tool) const;
    Tool* tool(int page, int place) const;
    /// World centre of the bar button of that name; the origin when there is none.
    engine::Vec2 buttonCentre(const std::string& name) const;
    /// Taps the bar's next button and waits for the page to turn.
    void nextPage();
    /// Taps the tool and waits for its grid to slide in.
    void tapTool(int page, int place);
    /// Taps cell index (from 1) of the open grid.
    void tapCell(long index);
    /// Drags the tool up out of the tray to `to` and leaves the finger down there.
    void pickUp(Tool* tool, engine::Vec2 to);
    /// Moves the held finger so that the tool's response point lands on `target`.
    void moveResponseTo(Tool* tool, engine::Vec2 target);
    void release();
    long page() const;
    /// World position of the chocolate's centre (the shape bone).
    engine::Vec2 chocolateCentre() const;
    /// A screenshot, diy/<name>_<w>x<h>.png (see screenshots.h).
    void shot(const std::string& name);

    ChocolateDiyScene* scene = nullptr;
    engine::Vec2 finger;
};

} // namespace chocolate_test
