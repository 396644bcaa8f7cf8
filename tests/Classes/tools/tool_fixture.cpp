/*
 * Builds the world a tool test runs in: an engine driver, a running scene with a content layer,
 * and the tool manager registered on that layer with callbacks that log into `calls`. Pictures and
 * sounds are generated on demand in a folder of this process and reused. SetUp must finish before
 * addTool is used, since a tool needs both the layer and a registered manager.
 */
#include "tool_fixture.h"

#include "engine/io/file_utils.h"
#include "engine/render/image.h"
#include "engine/scene/director.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace tools_test {

std::string picture(int w, int h) {
    static std::map<std::pair<int, int>, std::string> made;
    auto key = std::make_pair(w, h);
    auto it = made.find(key);
    if (it != made.end())
        return it->second;
    const std::filesystem::path dir = testing_support::processFolder("game_tools_tests");
    std::string path = (dir / ("p" + std::to_string(w) + "x" + std::to_string(h) + ".png")).string();
    // Four bytes per pixel, all 255, give opaque white. Widening w first keeps the product out of
    // int arithmetic.
    std::vector<uint8_t> px(size_t(w) * h * 4, 255);
    engine::RefPtr<engine::Image> image = engine::adopt(new engine::Image());
    image->initWithRawData(px.data(), w, h, true);
    image->saveToFile(path);
    made[key] = path;
    return path;
}

std::string sound(const std::string& name) {
    const std::filesystem::path dir = testing_support::processFolder("game_tools_tests");
    std::string path = (dir / name).string();
    // The file on disk is the cache here, so a second call with the same name returns the first
    // file unchanged.
    if (std::filesystem::exists(path))
        return path;
    const uint32_t rate = 8000, samples = 800; // 0.1 s, 16-bit mono
    // Low byte first, as WAV wants it: 8000 (0x1F40) is written as 40 1F 00 00.
    auto put32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s.push_back(char((v >> (8 * i)) & 0xff));
    };
    auto put16 = [](std::string& s, uint16_t v) {
        s.push_back(char(v & 0xff));
        s.push_back(char(v >> 8));
    };
    std::string wav = "RIFF";
    // The RIFF size leaves out the first 8 bytes: 36 + 1600 = 1636 for a file of 1644 bytes.
    put32(wav, 36 + samples * 2);
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);
    put16(wav, 1);
    put32(wav, rate);
    put32(wav, rate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, samples * 2);
    wav.append(samples * 2, '\0');
    std::ofstream(path, std::ios::binary) << wav;
    return path;
}

void ToolFixture::SetUp() {
    driver = std::make_unique<testing_support::EngineDriver>();
    ASSERT_TRUE(driver->glReady());
    // The audio switches some cases turn off are saved: in this process's folder, not the player's.
    const std::filesystem::path data = testing_support::processFolder("game_tools_tests") / "data";
    std::filesystem::create_directories(data);
    engine::FileUtils::getInstance().setWritablePath(data.string());
    scene = engine::Scene::create();
    content = engine::Layer::create();
    scene->addChild(content);
    engine::Director::getInstance()->runWithScene(scene);
    frame();
    manager = ToolManager::getInstance();
    // Clearing also drops the parent node, so it has to come before registerManager.
    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(content, 49);
    manager->setShouldSavedTool(true);
    // The lambdas keep a pointer to this fixture, so the manager must let go of them before the
    // fixture dies; TearDown releases it.
    auto record = [this](const char* what) {
        return [this, what](Tool* t) { calls.push_back(std::string(what) + ":" + t->getToolTag()); };
    };
    manager->setToolBeginCallback(record("begin"));
    manager->setToolMoveCallback(record("move"));
    manager->setToolEndCallback(record("end"));
    manager->setToolClickCallback(record("click"));
    manager->setToolNotUseCallback(record("notuse"));
}

void ToolFixture::TearDown() {
    ToolManager::releaseManager();
    driver.reset();
}

Tool* ToolFixture::addTool(engine::Vec2 at, const std::string& before, const std::string& usingName,
                           const std::string& click, const std::string& after, const std::string& defaultName,
                           const std::string& logic) {
    Tool* tool = Tool::create(picture(100, 80), picture(60, 40), picture(40, 30));
    // The tag follows the number of registered tools: t0, then t1, and t0 again after the manager
    // has been cleared.
    tool->setToolTag("t" + std::to_string(manager->getTools().size()));
    tool->setPosition(at);
    // The manager turns a name into an index in its list, and the tool stores that index.
    tool->setDefaultState(manager->addDefaultEffect(defaultName));
    tool->setBeforeState(manager->addBeforeEffect(before));
    tool->setUsingState(manager->addUsingEffect(usingName));
    tool->setAfterState(manager->addAfterEffect(after));
    tool->setClickState(manager->addClickEffect(click));
    tool->setLogicCode(manager->addLogic(logic));
    // The layer and the manager each hold a reference from here on, so the returned pointer is
    // borrowed.
    content->addChild(tool);
    manager->registerTool(tool);
    return tool;
}

} // namespace tools_test
