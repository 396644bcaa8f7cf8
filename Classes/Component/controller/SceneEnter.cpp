/*
 * Carries out a scene switch up to the point where a loading layer covers the running scene; that
 * layer builds and installs the new scene later. enterScene counts the visit, picks the list of
 * pictures to preload, closes any pop-up and attaches the layer. Two stores serve the pictures:
 * _imageFiles keeps a list per type for the whole run, while asyncImgFiles is a hand-over slot
 * filled for one switch and emptied after it. The overload by class name and the pop-up variant
 * both end in the same enterScene.
 */
#include "Component/controller/SceneEnter.h"

#include "Component/controller/LoadingLayer.h"
#include "GameFramework/PopDialog.h"
#include "depends/component/data/CSVParse.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"

#include <cstdlib>

namespace {

/// The scene types and their class names, in the order the switcher registers them.
struct SceneEntry {
    SceneEnter::SceneType type;
    const char* name;
};
// Both the name lookup and the creators are filled from this table. A type left out of it is
// turned away by enterScene even if createSceneByType has a case for it.
constexpr SceneEntry SCENES[] = {
    {SceneEnter::kHomeScene, "HomeScene"},
    {SceneEnter::kMapScene, "MapScene"},
    {SceneEnter::kSpaScene, "SpaScene"},
    {SceneEnter::kMakeUpScene, "MakeUpScene"},
    {SceneEnter::kDressUpScene, "DressUpScene"},
    {SceneEnter::kDressManScene, "DressManScene"},
    {SceneEnter::kChocolateDiyScene, "ChocolateDiyScene"},
    {SceneEnter::kChocolateMakeScene, "ChocolateMakeScene"},
    {SceneEnter::kAirPortScene, "AirPortScene"},
};

// Applies to scenes made through the registered creators; the loading layer calls
// createSceneByType directly, so its switch has no fade.
constexpr float CREATOR_FADE_SECONDS = 1.0f;
constexpr int ADS_EVERY = 4;
constexpr int RATE_US_EVERY = 5;
constexpr const char* DIALOG_ANIMATION = "exit";

} // namespace

SceneEnter::SceneEnter() {
    for (const SceneEntry& entry : SCENES) {
        _typeByName[entry.name] = entry.type;
        const SceneType type = entry.type;
        sceneCollector[type] = [type]() -> engine::Scene* {
            engine::Scene* scene = createSceneByType(type);
            // A null scene is passed on as null and is not wrapped in a fade.
            return scene ? engine::TransitionFade::create(CREATOR_FADE_SECONDS, scene) : nullptr;
        };
    }
}

void SceneEnter::enterScene(SceneType type, AdsType ads) {
    // Counted before the type is checked, so an unregistered type counts as well. Home and map do
    // not: going spa, map, makeup raises the counter by 2.
    if (type != kSceneNone && type != kHomeScene && type != kMapScene)
        ++_counter;
    if (isShowAds() && ads == kAdsDefault)
        ads = kAdsInterstitial; // carried no further: a switch shows no ad
    (void)ads;
    if (sceneCollector.find(type) == sceneCollector.end())
        return;
    // The pictures the type's scene used last time (or uses on a first visit): its loading layer loads
    // them while it shows.
    readPicturesTable();
    // With no list for the type, the slot keeps what it held, which is empty after an earlier
    // switch unless setAsyncImgFiles was called since.
    auto files = _imageFiles.find(type);
    if (files != _imageFiles.end())
        setAsyncImgFiles(files->second);
    PopDialog::clearDialog();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    LoadingLayer* loading = LoadingLayer::createWithName(type);
    // Without a running scene the layer gets no parent, so it never enters and its delayed switch
    // does not start.
    if (running && loading)
        running->addChild(loading);
    // The layer took its own copy while it was created, so the slot can be emptied now, but not
    // earlier.
    asyncImgFiles.clear();
}

void SceneEnter::readPicturesTable() {
    if (_picturesTableRead)
        return;
    // Set before the file is looked for, so a missing table is searched for and logged just once.
    _picturesTableRead = true;
    if (!engine::FileUtils::getInstance().isFileExist(PICTURES_TABLE)) {
        engine::log("SceneEnter::readPicturesTable: the pack has no %s; first visits load as they build",
                    PICTURES_TABLE);
        return;
    }
    CSVParse* table = CSVParse::create(PICTURES_TABLE, false);
    if (!table)
        return; // the reader logged why
    // Gathered apart from _imageFiles, so that rows are not appended to a list learned from a
    // build; a type takes its whole table list or none of it.
    std::map<SceneType, std::vector<std::string>> lists;
    // Row 0 holds the column names.
    for (unsigned row = 1; row < table->getRows(); ++row) {
        // Text that is not a number gives 0, which the constructor does not register, so such a
        // row is skipped. A row with "3" and a path adds that path to the spa scene's list.
        const int type = std::atoi(table->getDatas(row, "scene"));
        const std::string file = table->getDatas(row, "file");
        if (sceneCollector.count(SceneType(type)) && !file.empty())
            lists[SceneType(type)].push_back(file);
    }
    for (auto& [type, files] : lists)
        _imageFiles.emplace(type, std::move(files)); // a list learned from a build stays
}

void SceneEnter::enterScene(const std::string& className, AdsType ads) {
    auto found = _typeByName.find(className);
    if (found == _typeByName.end()) {
        engine::assertFailed(__FILE__, __LINE__, "found != _typeByName.end()",
                             "className must regist in constructor!");
        return;
    }
    enterScene(found->second, ads);
}

// The node is not used; the pop-up goes on the running scene. The visit is counted after a yes,
// since enterScene runs in that callback.
void SceneEnter::dialogEnterScene(SceneType type, engine::Node*, AdsType ads) {
    PopDialog::showInNode(
        engine::Director::getInstance()->getRunningScene(), DIALOG_ANIMATION,
        [this, type, ads] { enterScene(type, ads); }, nullptr, nullptr, "");
}

void SceneEnter::dialogExit(engine::Node*) {
    PopDialog::showInNode(
        engine::Director::getInstance()->getRunningScene(), DIALOG_ANIMATION,
        [] { engine::Director::getInstance()->end(); }, nullptr, nullptr, "");
}

bool SceneEnter::isShowAds() const {
    // The zero test is needed because 0 % 4 is 0 too: the answer is true at 4, 8 and 12, but not
    // before the first visit.
    return _counter != 0 && _counter % ADS_EVERY == 0;
}

bool SceneEnter::isShowRateUs() const {
    return _counter != 0 && _counter % RATE_US_EVERY == 0;
}

SceneEnter::SceneCreator SceneEnter::getSceneByType(SceneType type) const {
    auto found = sceneCollector.find(type);
    // Test the result before calling it: calling an empty std::function throws
    // std::bad_function_call.
    return found == sceneCollector.end() ? SceneCreator() : found->second;
}

void SceneEnter::setAsyncImgFiles(const std::vector<std::string>& files) {
    if (&files != &asyncImgFiles)
        asyncImgFiles = files;
}
