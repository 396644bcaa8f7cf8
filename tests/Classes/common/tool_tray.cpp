/*
 * Turns tray tools, bar buttons and model bones into world points and plays touches at those
 * points through the engine driver. A carry is one touch, always id 0: pickUp puts it down,
 * moveResponseTo shifts it and release lifts it, and the caller hands the finger position returned
 * by one call to the next. The last three functions deal with pictures instead: they gather the
 * paths a tray or an item grid uses and compare them with what the texture cache holds or is asked
 * for.
 */
#include "tool_tray.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "Component/smearnode/SmearBone.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "GameFramework/KestroLibrary/utils/FileUtility.h"
#include "depends/component/data/TBXManager.h"
#include "engine/core/ref.h"
#include "engine/io/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "scenes/common/UIButtonLayer.h"
#include "tests/support/node_query.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace game_test {

using engine::Vec2;

Vec2 toolCentre(Tool* tool) {
    return testing_support::centreOf(tool->getNormalSprite());
}

Vec2 buttonCentre(UIButtonLayer* bar, const std::string& name) {
    engine::Node* button = bar->getRootNode()->findByName(name);
    return button ? testing_support::centreOf(button) : Vec2(0, 0);
}

Vec2 boneWorld(engine::Armature* model, const std::string& bone) {
    engine::Bone* b = model ? model->getBone(bone) : nullptr;
    return b ? model->convertToWorldSpace(b->getPositionInArmature()) : Vec2(0, 0);
}

// A missing model, a missing bone and a bone that shows something other than a smear canvas all
// end in the same empty result, so a caller should check the size before it compares values.
std::vector<uint8_t> canvasAlphas(engine::Armature* model, const std::string& bone) {
    engine::Bone* b = model ? model->getBone(bone) : nullptr;
    auto* canvas = b ? dynamic_cast<SmearBone*>(b->getDisplayRenderNode()) : nullptr;
    engine::RefPtr<engine::Image> image = canvas ? engine::adopt(canvas->newImage()) : nullptr;
    std::vector<uint8_t> alphas;
    if (!image)
        return alphas;
    const size_t pixels = size_t(image->getWidth()) * image->getHeight();
    alphas.reserve(pixels);
    // Pixels are four bytes each with alpha last, so pixel 2 is read from byte 2 * 4 + 3 = 11.
    for (size_t i = 0; i < pixels; ++i)
        alphas.push_back(image->getData()[i * 4 + 3]);
    return alphas;
}

// Cells are 45 wide and 50 high and the added halves give the middle: cell (0, 0) is at (116.4,
// 418.5) and cell (2, 1) at (206.4, 468.5).
Vec2 faceCell(int col, int row) {
    return Vec2(93.9f + 45 * col + 22.5f, 393.5f + 50 * row + 25);
}

void expectToolOnScreen(Tool* tool, int page, int place) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    const Vec2 c = toolCentre(tool);
    EXPECT_GT(c.x, origin.x) << "page " << page << " tool " << place;
    EXPECT_LT(c.x, origin.x + visible.width) << "page " << page << " tool " << place;
    EXPECT_GT(c.y, origin.y) << "page " << page << " tool " << place;
}

void nextPage(testing_support::EngineDriver& driver, UIButtonLayer* bar) {
    const Vec2 at = buttonCentre(bar, "btn_next");
    // The origin stands for "no such button". A failed assertion leaves only this helper, so the
    // calling test runs on unless it checks for fatal failures itself.
    ASSERT_NE(at, Vec2(0, 0)) << "no next button";
    driver.tap(at);
    driver.advance(0.8f);
}

Vec2 pickUp(testing_support::EngineDriver& driver, Tool* tool, Vec2 to) {
    const Vec2 from = toolCentre(tool);
    driver.touchDown(0, from);
    driver.step();
    // The drag is cut into ten equal moves with a frame after each, so the tool sees a moving
    // finger and not one jump; the last move lands exactly on the goal.
    for (int i = 1; i <= 10; ++i) {
        driver.touchMove(0, from + (to - from) * (i / 10.0f));
        driver.step();
    }
    driver.advance(0.5f); // the use picture glides under the finger
    return to;
}

Vec2 moveResponseTo(testing_support::EngineDriver& driver, Tool* tool, Vec2 finger, Vec2 target) {
    // The gap between finger and response point is taken as constant during the move. With the
    // finger at (320, 450) and the point at (300, 500) the gap is (-20, 50), so a target of (200,
    // 600) sends the finger to (220, 550).
    const Vec2 offset = tool->getReponsePos() - finger;
    const Vec2 to = target - offset;
    driver.touchMove(0, to);
    driver.step();
    return to;
}

void release(testing_support::EngineDriver& driver, Vec2 finger) {
    driver.touchUp(0, finger);
    driver.advance(0.6f);
}

std::vector<std::string> toolPictures(ToolPageControl* tray,
                                      const std::function<std::string(Tool*)>& iconFolder) {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    std::vector<std::string> paths;
    // Pages and places both count from 1, and a page ends at the first place without a tool. A
    // null tray gives an empty list.
    for (int page = 1; tray && page <= tray->getPageCount(); ++page)
        for (int i = 1; Tool* tool = tray->getTool(page, i); ++i) {
            for (const std::string& path : {tool->getToolBean()->brushPath, tool->getToolBean()->targetPath})
                if (!path.empty() && files.isFileExist(path))
                    paths.push_back(path);
            const std::string folder = iconFolder ? iconFolder(tool) : std::string();
            const int icons = folder.empty() ? 0 : FileUtility::getImgFileCount(folder);
            // Icons are expected to be named by number without gaps: a count of 3 adds 1.png,
            // 2.png and 3.png.
            for (int n = 1; n <= icons; ++n)
                paths.push_back(folder + "/" + std::to_string(n) + ".png");
        }
    return paths;
}

std::vector<std::string> missingAfterPurge(testing_support::EngineDriver& driver,
                                           const std::vector<std::string>& paths) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    // Looks each path up again on every call, by its full path, because that is the key the cache
    // files textures under.
    auto missing = [&] {
        std::vector<std::string> left;
        for (const std::string& path : paths)
            if (!cache.getTextureForKey(engine::FileUtils::getInstance().fullPathForFilename(path)))
                left.push_back(path);
        return left;
    };
    // Long enough for a machine that runs many such tests at once, under the sanitizers.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!missing().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        driver.step();
    }
    // Only textures that something still holds survive this, so a picture that was loaded but not
    // kept is reported as missing too.
    cache.removeUnusedTextures();
    return missing();
}

std::vector<std::string> picturesOfFreeItems(TBXAdapter& adapter, const std::string& folder,
                                             const std::function<void(long)>& tapItem) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    const std::string key = adapter.getType();
    const std::string under = engine::FileUtils::getInstance().fullPathForFilename(folder);
    // This check does not stop the function. The test for an empty prefix below is needed because
    // every path starts with an empty string and would otherwise count.
    EXPECT_FALSE(under.empty()) << folder;
    std::vector<std::string> shown;
    for (long index = 1; index <= adapter.getCount(); ++index) {
        if (TBXManager::getInstance()->isFree(key, int(index)) != TBXManager::kTypeFree)
            continue;
        // Recording covers a single tap, so requests made between taps stay out. A picture that
        // two taps ask for is listed twice.
        cache.startRecording();
        tapItem(index);
        for (const std::string& path : cache.stopRecording())
            if (!under.empty() && path.rfind(under, 0) == 0)
                shown.push_back(path);
    }
    return shown;
}

} // namespace game_test
