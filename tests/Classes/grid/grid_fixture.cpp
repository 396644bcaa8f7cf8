/*
 * Builds the running scene, grid and items that the grid tests share, and logs what the grid
 * reports to its adapter. Set-up starts the engine first, since everything else lives in it, and
 * ends with a frame so that the grid is laid out. makeColumn() then fills the grid and draws
 * again, after which item positions can be read.
 */
#include "grid_fixture.h"

#include "engine/render/image.h"
#include "engine/scene/director.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <map>
#include <tuple>

using namespace engine;

namespace grid_test {

std::string picture(int w, int h, Color4B c) {
    static std::map<std::tuple<int, int, uint32_t>, std::string> made;
    // Packs the colour into one number for the key and the file name: opaque red (255, 0, 0, 255)
    // gives 4278190335.
    uint32_t rgba = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
    auto key = std::make_tuple(w, h, rgba);
    if (auto it = made.find(key); it != made.end())
        return it->second;
    const std::filesystem::path dir = testing_support::processFolder("game_grid_tests");
    std::string path =
        (dir / ("p" + std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(rgba) + ".png"))
            .string();
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    RefPtr<Image> image = adopt(new Image());
    image->initWithRawData(px.data(), w, h, true);
    image->saveToFile(path);
    made[key] = path;
    return path;
}

// Finds the cell by pointer and logs its place counted from 1, or -1 if it is not among the items.
void SpyAdapter::record(const char* what, Node* cell) {
    long index = -1;
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i].get() == cell)
            index = long(i + 1);
    calls.push_back(std::string(what) + ":" + std::to_string(index));
}

void SpyAdapter::itemDown(Node* cell) {
    Adapter::itemDown(cell);
    record("down", cell);
}
void SpyAdapter::itemUp(Node* cell) {
    Adapter::itemUp(cell);
    record("up", cell);
}
void SpyAdapter::itemCancel(Node* cell) {
    Adapter::itemCancel(cell);
    record("cancel", cell);
}
// Unlike the other three hooks, this one only records and does not call the base class.
void SpyAdapter::itemLongClick(Node* cell) {
    record("long", cell);
}

void GridFixture::SetUp() {
    driver = std::make_unique<testing_support::EngineDriver>();
    ASSERT_TRUE(driver->glReady());
    driver->setDrawing(true);
    scene = Scene::create();
    layer = Layer::create();
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    grid = GridView::create(VIEW);
    grid->setPosition(CENTRE);
    layer->addChild(grid);
    frame();
}

// Ends the engine; the raw scene, layer, grid and adapter pointers must not be used afterwards.
void GridFixture::TearDown() {
    driver.reset();
}

void GridFixture::makeColumn(int count, float w, float h) {
    grid->setDirection(GridView::VERTICAL, 1);
    grid->setVSpace(10);
    grid->setOnItemClick([this](GridView*, long index) { clicks.push_back(index); });
    adapter = new SpyAdapter(grid);
    adapter->release(); // the grid keeps it
    std::vector<Node*> items;
    for (int i = 0; i < count; ++i) {
        Node* n = Node::create();
        n->setContentSize(Size(w, h));
        items.push_back(n);
    }
    adapter->setDatas(items);
    frame();
}

// Reads the node's present place, so the item must exist and have been laid out by a drawn frame.
Vec2 GridFixture::itemCentre(long i) const {
    Node* n = grid->getItemNode(i);
    Size s = n->getContentSize();
    return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

} // namespace grid_test
