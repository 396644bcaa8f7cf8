/*
 * Builds the small world that the logic tests run in: generated pictures, a five-bone model on a
 * content layer, and a tool manager bound to that layer. SetUp starts the engine before anything
 * else, and TearDown stops it last, because the steps between need it. Tests take their tool data
 * from bean, switch on counting with listen and read the counts through events. canvasPixelAtWorld
 * lets them check a painted canvas by world position.
 */
#include "logic_fixture.h"

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/io/file_utils.h"
#include "engine/render/image.h"
#include "engine/scene/director.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace logics_test {
namespace {

void writePicture(const std::string& path, int w, int h,
                  const std::function<engine::Color4B(int, int)>& pixel) {
    // Some pictures lie in nested folders, such as makeup/lip/1.png, which a fresh temporary
    // folder doesn't have yet.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    engine::RefPtr<engine::Image> image = engine::adopt(new engine::Image());
    image->initEmpty(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image->setPixel(x, y, pixel(x, y)); // opaque or fully clear: premultiplied = straight
    image->saveToFile(path);
}

// The 64-wide pictures are centred on their bones, so cheek spans x 68 to 132 and only 68 to 100
// is opaque. The slide movement carries cheek 100 to the right in 60 frames, one second at this
// frame rate.
const char* const MODEL = R"({
  "type": "armature", "version": 1, "frameRate": 60,
  "textures": ["logic_half.png", "logic_solid.png"],
  "armatures": [{"name": "model",
    "bones": [
      {"name": "cheek", "x": 100, "y": 150, "displays": [{"type": "image", "name": "logic_half.png"}]},
      {"name": "nose", "x": 300, "y": 150, "displays": [{"type": "image", "name": "logic_solid.png"}]},
      {"name": "eye_l", "x": 100, "y": 400, "displays": [{"type": "image", "name": "logic_solid.png"}]},
      {"name": "eye_r", "x": 300, "y": 400, "displays": [{"type": "image", "name": "logic_solid.png"}]},
      {"name": "choc", "x": 300, "y": 650, "displays": [{"type": "image", "name": "logic_solid.png"}]}],
    "movements": [{"name": "slide", "duration": 60, "loop": false,
                   "bones": {"cheek": [{"frame": 0, "x": 0}, {"frame": 60, "x": 100}]}}]}]})";

} // namespace

// The static local makes the pictures once per process; later calls return the same folder.
const std::string& pictureFolder() {
    static const std::string folder = [] {
        // mkdtemp writes the real name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/logic_pictures_XXXXXX";
        std::string dir = std::string(mkdtemp(pattern) ? pattern : "/tmp") + "/";
        const engine::Color4B white(255, 255, 255, 255), orange(255, 160, 0, 255);
        writePicture(dir + "logic_half.png", 64, 48, [&](int x, int) { return x < 32 ? orange : CLEAR; });
        writePicture(dir + "logic_solid.png", 64, 48, [&](int, int) { return orange; });
        writePicture(dir + "logic_target.png", 64, 48, [](int, int) { return BLUE; });
        writePicture(dir + "logic_brush.png", 8, 8, [&](int, int) { return white; });
        writePicture(dir + "logic_bubble.png", 10, 10, [&](int, int) { return white; });
        writePicture(dir + "content/chocolate/choc/1.png", 64, 48, [](int, int) { return GREEN; });
        writePicture(dir + "makeup/lip/1.png", 64, 48, [](int, int) { return BLUE; });
        writePicture(dir + "makeup/lip/3.png", 64, 48, [](int, int) { return GREEN; });
        writePicture(dir + "content/chocolate/chocolate_shape/1_2.png", 64, 48,
                     [&](int x, int) { return x < 32 ? white : CLEAR; });
        return dir;
    }();
    return folder;
}

void LogicFixture::SetUp() {
    driver = std::make_unique<testing_support::EngineDriver>();
    ASSERT_TRUE(driver->glReady());
    auto& files = engine::FileUtils::getInstance();
    // The search paths can outlast a test, so the folder is added only if it isn't listed yet.
    bool onPath = false;
    for (const auto& p : files.getSearchPaths())
        onPath = onPath || p == pictureFolder();
    if (!onPath)
        files.addSearchPath(pictureFolder(), true);

    scene = engine::Scene::create();
    content = engine::Layer::create();
    scene->addChild(content);
    engine::Director::getInstance()->runWithScene(scene);
    file = engine::ArmatureFileData::parse(MODEL, pictureFolder() + "model.json");
    ASSERT_TRUE(file);
    model = engine::Armature::create(file.get(), "model");
    ASSERT_NE(model, nullptr);
    content->addChild(model, 10);
    manager = ToolManager::getInstance();
    // The manager is a shared instance; it is emptied before it is bound to this test's layer, so
    // no tools or callbacks carry over.
    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(content, 49);
    frame(); // enters the scene and places the bones
}

void LogicFixture::TearDown() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The callbacks hold this fixture's pointer, so they must be gone before it is destroyed, and
    // while the dispatcher still exists.
    for (auto& l : listeners)
        dispatcher->removeEventListener(l.get());
    listeners.clear();
    held.clear();
    ToolManager::releaseManager();
    driver.reset();
}

ToolBean LogicFixture::bean(const std::string& boneName, const std::string& targetPath,
                            const std::string& brushPath) const {
    ToolBean b;
    b.model = model;
    b.boneName = boneName;
    b.targetPath = targetPath;
    b.brushPath = brushPath;
    return b;
}

void LogicFixture::listen() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name :
         {ToolEvents::LOGIC_BEGIN, ToolEvents::LOGIC_MOVE, ToolEvents::LOGIC_DONE, ToolEvents::LOGIC_CLICK}) {
        std::string event = name;
        // The name is captured by value, as the callback runs long after the loop. Keys look like
        // "logic_done:cheek", with "?" for an event that carries no data.
        listeners.emplace_back(
            dispatcher->addCustomEventListener(event, [this, event](engine::EventCustom* e) {
                auto* d = static_cast<LogicData*>(e->getUserData());
                ++counts[event + ":" + (d ? d->name : "?")];
            }));
    }
}

int LogicFixture::events(const std::string& key) const {
    // find leaves the map unchanged, and an event that never came counts as 0.
    auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
}

engine::Color4B LogicFixture::canvasPixelAtWorld(const engine::RenderTexture* canvas, engine::Vec2 centre,
                                                 engine::Vec2 world) {
    engine::RefPtr<engine::Image> image = engine::adopt(canvas->newImage());
    // A failed read gives an odd colour, so the caller's comparison fails and no null image is
    // used.
    if (!image)
        return engine::Color4B(1, 2, 3, 4);
    // The canvas is taken as 64 by 48 around centre. With centre (100, 150), world (70, 160) gives
    // x = 70 - 68 = 2 and y = 174 - 160 = 14.
    const int x = int(world.x - (centre.x - 32)), y = int((centre.y + 24) - world.y); // top row first
    return image->getPixel(x, y);
}

} // namespace logics_test
