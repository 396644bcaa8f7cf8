#pragma once
/// The one way from screen to screen: enterScene(type, ads) closes an open yes/no pop-up, lays a loading
/// layer over the running scene, and 2.0 seconds later the loading layer puts the requested scene in place
/// of the running one. Entries into the seven game scenes are counted. A type whose scene cannot be made
/// leaves the running scene in place. The switcher is a process-wide singleton; it keeps no scene.
/// Engine thread only.
#include "GameFramework/SingleTon.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

class SceneEnter : public SingleTon<SceneEnter> {
public:
    enum SceneType {
        kSceneNone = 0,
        kHomeScene = 1,
        kMapScene = 2,
        kSpaScene = 3,
        kMakeUpScene = 4,
        kDressUpScene = 5,
        kDressManScene = 6,
        kChocolateDiyScene = 7,
        kAirPortScene = 8,
        kChocolateMakeScene = 9,
    };
    /// The ad request that a switch carries; every caller passes kAdsDefault. It has no visible effect.
    enum AdsType {
        kAdsInterstitial = 3569,
        kAdsDefault = 3572,
    };
    using SceneCreator = std::function<engine::Scene*()>;

    ~SceneEnter() override = default;

    /// The scene switch. Types outside 1 to 9 only count (when not 0) and do nothing else.
    void enterScene(SceneType type, AdsType ads = kAdsDefault);
    /// The same by class name ("HomeScene", ...); an unknown name is reported and ignored.
    void enterScene(const std::string& className, AdsType ads = kAdsDefault);
    /// Asks with the yes/no pop-up first; yes switches.
    void dialogEnterScene(SceneType type, engine::Node* node, AdsType ads = kAdsDefault);
    /// Asks with the yes/no pop-up first; yes ends the application.
    void dialogExit(engine::Node* node);

    /// The counter is a non-zero multiple of 4 (of 5).
    bool isShowAds() const;
    bool isShowRateUs() const;

    /// The registered creator (a scene wrapped in a 1-second fade), or an empty function.
    SceneCreator getSceneByType(SceneType type) const;
    std::map<SceneType, engine::Scene*> getAllScene() const { return _scenes; }

    /// A new scene of the type, made by its class's createScene(); null (with a log line) while the
    /// type's screen does not exist. Each screen adds its case in SceneCreators.cpp.
    static engine::Scene* createSceneByType(SceneType type);

    virtual std::map<SceneType, SceneCreator> getSceneCollector() const { return sceneCollector; }
    virtual void setSceneCollector(const std::map<SceneType, SceneCreator>& creators) {
        sceneCollector = creators;
    }
    virtual std::vector<std::string> getAsyncImgFiles() const { return asyncImgFiles; }
    virtual void setAsyncImgFiles(const std::vector<std::string>& files);
    /// The pictures a scene of the type used when it was last built (full paths), learned by the loading
    /// layer; the next switch to the type hands them to its loading layer, which loads them while it
    /// shows. Before a type is first built, its pictures come from the pack's table of what each screen
    /// uses on a first visit (PICTURES_TABLE), when the pack has one; else the list is empty.
    void setImageFiles(SceneType type, std::vector<std::string> files) {
        _imageFiles[type] = std::move(files);
    }
    std::vector<std::string> getImageFiles(SceneType type) const {
        auto found = _imageFiles.find(type);
        return found == _imageFiles.end() ? std::vector<std::string>() : found->second;
    }
    /// The pack's table of the pictures each screen uses when it is first built: a row a picture, the
    /// scene type in "scene" and the picture's path in the pack in "file".
    static constexpr const char* PICTURES_TABLE = "configs/ScenePictures.csv";

    virtual int getCounter() const { return _counter; }
    virtual void setCounter(int counter) { _counter = counter; }

protected:
    SceneEnter();
    friend class SingleTon<SceneEnter>;

private:
    std::map<SceneType, engine::Scene*> _scenes;
    std::map<SceneType, SceneCreator> sceneCollector;
    std::vector<std::string> asyncImgFiles;
    std::map<SceneType, std::vector<std::string>> _imageFiles;
    /// Reads PICTURES_TABLE into the lists of the types not built yet, once.
    void readPicturesTable();

    std::map<std::string, SceneType> _typeByName;
    int _counter = 0;
    bool _picturesTableRead = false;
};
