#pragma once
/// The state of the current run that several screens share: the dressed models and the rendered make-up
/// handed from one scene to the next, the current model and its clothing choices per category, a few
/// flags and counters, and the launch time. Nothing of it is saved. It also puts stored clothing choices
/// on an armature or a slot skeleton by swapping the pictures of its numbered bones or slots.
/// The three node fields retain their nodes; the instance lives until the process ends. Engine thread.
#include "Component/controller/SceneEnter.h"
#include "GameFramework/SingleTon.h"
#include "engine/core/ref.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Armature;
class Node;
class SkeletonAnimation;
class Sprite;
} // namespace engine

class CSVParse;

class GameData : public SingleTon<GameData> {
public:
    /// The game modes whose finished stars are kept.
    enum MType {
        kMTypeMakeUp = 1,
        kMTypeSpa = 2,
        kMTypeDressUp = 3,
        kMTypeDressMan = 4,
        kMTypeChocolate = 5,
        kMTypeAirport = 6,
    };

    /// Category name to chosen item index.
    using IndexMap = std::map<std::string, long>;
    /// The directory (on the search paths) under which a category's pictures lie.
    using ClothesDir = std::function<std::string(const std::string& category)>;

    ~GameData() override;

    virtual engine::SkeletonAnimation* getDressModel() const { return _dressModel.get(); }
    virtual void setDressModel(engine::SkeletonAnimation* model);
    virtual engine::Armature* getDressManModel() const { return _dressManModel.get(); }
    virtual void setDressManModel(engine::Armature* model);
    virtual engine::Sprite* getMakeUpSprite() const { return _makeUpSprite.get(); }
    virtual void setMakeUpSprite(engine::Sprite* sprite);
    virtual int getModeId() const { return _modeId; }
    virtual void setModeId(int id) { _modeId = id; }
    /// Coins earned since the current game scene was entered.
    virtual int getModuleTotalCoin() const { return _moduleTotalCoin; }
    virtual void setModuleTotalCoin(int coins) { _moduleTotalCoin = coins; }
    virtual int getLevel() const { return _level; }
    virtual void setLevel(int level) { _level = level; }
    virtual std::string getLatestType() const { return _latestType; }
    virtual void setLatestType(const std::string& type) { _latestType = type; }
    /// A scene number of the run; nothing reads it.
    virtual SceneEnter::SceneType getSceneType() const { return _sceneType; }
    virtual void setSceneType(SceneEnter::SceneType type) { _sceneType = type; }
    virtual int getParBtnNum() const { return _parBtnNum; }
    virtual void setParBtnNum(int count) { _parBtnNum = count; }
    virtual bool getPopDailyBounds() const { return _popDailyBounds; }
    virtual void setPopDailyBounds(bool pop) { _popDailyBounds = pop; }
    virtual bool getChocolateMakeToolMixMusic() const { return _chocolateMakeToolMixMusic; }
    virtual void setChocolateMakeToolMixMusic(bool on) { _chocolateMakeToolMixMusic = on; }
    /// Whole seconds since the epoch at this launch.
    virtual long getLaunchTime() const { return _launchTime; }
    virtual void setLaunchTime(long seconds) { _launchTime = seconds; }

    void clearMakeUpSprite();
    std::vector<std::string> getTypeNames() const { return _typeNames; }

    // ---- clothing choices --------------------------------------------------------------------------
    void insertIndexData(int model, const std::string& category, long index);
    void insertIndexData(const std::string& category, long index);
    void insertDefaultIndexData(int model, const std::string& category, long index);
    /// The current model's choice for the category; 0 when none.
    long getIndexByType(const std::string& category) const;
    IndexMap getCurModelIndexMap() const;
    /// Empties the current choices of every model; the defaults stay.
    void clearIndexData();
    /// Puts the model's default choices back, when it has current ones.
    void resetModelIndex(int model);
    /// Reads a choice table: column 0 "modelId", then one column per category.
    void initConfig(const std::string& path);
    void csvParse(CSVParse* parser);

    // ---- dressing a model --------------------------------------------------------------------------
    /// Shows picture <dir>/<category>/<index>_<i>.png on bones <category>_<i>, i = 1, 2, ... as far as
    /// the bones go; bone 1 may use the one-piece <index>.png instead. A missing picture hides the bone
    /// when hideMissing is set, else leaves it.
    void changeClothes(engine::Armature* armature, const std::string& category, long index,
                       const ClothesDir& dir, bool hideMissing);
    /// The same over the slots <category>_<i> of a slot skeleton; a missing picture makes the slot
    /// transparent when hideMissing is set.
    void changeClothesWithSpine(engine::SkeletonAnimation* skeleton, const std::string& category, long index,
                                const ClothesDir& dir, bool hideMissing);
    /// Applies every choice of the current model, in category order, hiding missing pieces.
    void changedByIndexData(engine::Armature* armature, const ClothesDir& dir);
    void changedByIndexData(engine::SkeletonAnimation* skeleton, const ClothesDir& dir);
    void setSlotsVisiable(engine::SkeletonAnimation* skeleton, const std::string& slotName, bool visible);

    // ---- other ---------------------------------------------------------------------------------------
    /// Makes a share pay again 30 s from now (a timer on the engine's scheduler).
    void delayResetShareStatus();
    int getMFinishedStar(MType mode) const;
    void insertMFinishedStar(MType mode, int stars) { _finishedStars[mode] = stars; }
    void clearMFinishedStar() { _finishedStars.clear(); }
    int getIntegralWallRewardNumber() const { return _integralWallRewardNumber; }

    /// Set by the foreground hook's caller when the player came back from rating; nothing sets it.
    bool ratingReturn = false;
    /// A share pays its coin reward only while this is true.
    bool canGetCoinByShare = true;

protected:
    GameData();
    friend class SingleTon<GameData>;

private:
    engine::RefPtr<engine::SkeletonAnimation> _dressModel;
    engine::RefPtr<engine::Armature> _dressManModel;
    engine::RefPtr<engine::Sprite> _makeUpSprite;
    int _modeId = 1;
    int _moduleTotalCoin = 0;
    int _level = 1;
    std::string _latestType;
    SceneEnter::SceneType _sceneType = SceneEnter::kSceneNone;
    int _parBtnNum = 0;
    bool _popDailyBounds = false;
    bool _chocolateMakeToolMixMusic = false;
    long _launchTime = 0;
    std::vector<std::string> _typeNames;
    std::map<int, IndexMap> _currentChoices;
    std::map<int, IndexMap> _defaultChoices;
    std::map<MType, int> _finishedStars;
    int _integralWallRewardNumber = 0;
};
