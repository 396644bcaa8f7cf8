/*
 * Runs the pop-up as a one-way sequence: the boxes are added one after another, a tap fixes the
 * choice and locks the screen, the reveal unlocks it and shows the get button, and collecting
 * hands the gift to the reward pop-up and closes. The flags _chosen, _opened and _granted never
 * return to false, which stops a step from being repeated. The chosen gift is read back from the
 * box itself: its quantity text gives the amount, its tag the entry in _boxIcons. Button taps and
 * ad callbacks meet in getOpenBoxReward, and _video tells whether an ad answer belongs to this
 * pop-up.
 */
#include "scenes/economy/UpgradeLayer.h"

#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "depends/component/data/LvManager.h"
#include "depends/component/data/TBXManager.h"
#include "engine/actions/actions.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "scenes/economy/GotCSBLayer.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr const char* BG_LAYOUT = "res/Upgrade_bg.csb";
constexpr const char* BOX_LAYOUT = "res/Upgrade_gift.csb";
constexpr const char* FONT = "fonts/shishangzhongheijianti.ttf";
constexpr const char* TITLE = "挑选一件礼物";
constexpr const char* PICTURE_GET = "res/assets_ld/public/gift/btn_get.png";
constexpr const char* PICTURE_GET_VIDEO = "res/assets_ld/public/gift/btn_get_v.png";
constexpr const char* PICTURE_COIN_BOX = "res/assets_ld/public/currency/gold.png";
constexpr const char* PICTURE_COIN_REWARD = "res/assets_ld/public/gift/gift_star.png";
constexpr const char* BOX_PICTURE_FORMAT = "res/assets_ld/public/gift/Upgrade/%d/%s.png";
constexpr const char* SOUND_OPEN = "sounds/ui/shake fanally.mp3";
constexpr const char* SOUND_BOX = "sounds/ui/Common_sun.mp3";
constexpr const char* SOUND_GOT = "sounds/got.mp3";
// The get button's node name is also its state: onButtonClick picks the action by it, and
// getButton has to look for both names because setButtonLook swaps them.
constexpr const char* NAME_GET = "btn_get";
constexpr const char* NAME_GET_VIDEO = "btn_getfree";
constexpr const char* BOX_PREFIX = "box";
constexpr int BG_Z = 100;
constexpr int AD_BANNER = 3568;
constexpr int AD_INTERSTITIAL = 3569;
// Both codes count as a played video in onRewardAdsPlayed; any other code leaves the gift
// uncollected and only resumes the music.
constexpr int REWARD_PLAYED = 1;
constexpr int REWARD_PLAYED_OTHER = 5;
constexpr float BOX_INTERVAL = 0.25f;
// Longer than the 3 x 0.25 = 0.75 s that the boxes take to appear, so even a tap on the first box
// at once finds all the others in place at the reveal.
constexpr float REVEAL_DELAY = 1.0f;
constexpr int BOX_COUNT = 4;
/// A box counts as an item when its quantity reads 1 or less.
constexpr int ITEM_COUNT = 1;

/// Base coin amount per variant (1 to 4); a box adds 0 to 10 to it.
constexpr int COIN_BASE[BOX_COUNT + 1] = {0, 20, 40, 70, 90};
constexpr int COIN_SPREAD = 10;

// Variant 3 with file gift_lid gives res/assets_ld/public/gift/Upgrade/3/gift_lid.png. A path
// beyond 255 characters would be cut off, not overflow the buffer.
std::string boxPicture(int variant, const char* file) {
    char path[256];
    std::snprintf(path, sizeof path, BOX_PICTURE_FORMAT, variant, file);
    return path;
}

// Layout parts may be sprites or image views, which load pictures through different calls. A null
// node or one of another type is left unchanged, as both casts then give null.
void setPictureOf(engine::Node* node, const std::string& picture) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        sprite->setTexture(picture);
    else if (auto* image = dynamic_cast<engine::ui::ImageView*>(node))
        image->loadTexture(picture);
}

template <class T> T* find(engine::Node* root, const std::string& name) {
    return GameHelper::getInstance()->findViewByName<T>(root, name);
}

/// Fisher-Yates on the game's generator, so that a seeded run shuffles alike.
template <class T> void shuffle(std::vector<T>& list) {
    GameHelper* helper = GameHelper::getInstance();
    // Each position from the end swaps with one at or before it, itself included. An empty or
    // one-element list skips the loop.
    for (int i = int(list.size()) - 1; i > 0; --i)
        std::swap(list[size_t(i)], list[size_t(helper->randomI(0, i))]);
}

} // namespace

// The parent is checked before create, because init already plays the opening sound and starts the
// animations.
void UpgradeLayer::show(engine::Node* parent, CloseCallback onClose) {
    if (!parent)
        return;
    if (UpgradeLayer* popup = create(std::move(onClose)))
        parent->addChild(popup);
}

// Returns a pop-up that is already autoreleased, so the caller has to add it to a parent to keep
// it. After a failed init the object is deleted here and null is returned.
UpgradeLayer* UpgradeLayer::create(CloseCallback onClose) {
    auto* popup = new UpgradeLayer();
    if (popup->init(std::move(onClose))) {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

// Repeats the removal done in onExit, so that the ads manager holds no pointer to a destroyed
// layer.
UpgradeLayer::~UpgradeLayer() {
    ZQAdsManager::getInstance()->removeDelegate(this);
}

bool UpgradeLayer::init(CloseCallback onClose) {
    if (!initWithCSBFile(""))
        return false;
    _onClose = std::move(onClose);
    initUpgradeBg();
    ZQAudioUtil::getInstance()->playEffect(SOUND_OPEN, false);
    return true;
}

void UpgradeLayer::initUpgradeBg() {
    GameHelper* helper = GameHelper::getInstance();
    _background = helper->loadCSB(BG_LAYOUT);
    if (_background) {
        // Over the visible area, which need not start at the origin.
        engine::LayoutLoader::fitToVisibleArea(_background);
        addToUILayer(_background, BG_Z, 0);
        _bgTimeline = helper->getActionTimeLine(BG_LAYOUT, _background);
    }
    updateBgLevel();
    if (_bgTimeline) {
        engine::Timeline* timeline = _bgTimeline.get();
        // The entrance store_in is followed by open. The callback clears itself first, otherwise
        // the end of open would call it again and replay open without end.
        timeline->setLastFrameCallFunc([timeline] {
            timeline->clearLastFrameCallFunc();
            timeline->play("open", false);
        });
        timeline->play("store_in", false);
    }
    if (auto* closeButton = find<engine::Node>(_background, "btn_close"))
        closeButton->setVisible(false);
    if (auto* get = find<engine::ui::Button>(_background, NAME_GET)) {
        // This may rename the button to btn_getfree, so later code has to reach it through
        // getButton and not by NAME_GET. It stays hidden and untouchable until openNoClickReward
        // has revealed the other boxes.
        setButtonLook(get, ZQAdsManager::getInstance()->isRewardAvailable());
        get->setVisible(false);
        get->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onButtonClick(sender, type);
        });
        get->setTouchEnabled(false);
    }
    initUpgradeContainer();
    if (auto* title = find<engine::ui::Text>(_background, "Text_6")) {
        title->setFontName(FONT);
        title->setString(TITLE);
    }
}

// Expects the level manager to hold the new level already: at level 5 the texts read 4 and 5. Both
// halves contain a node called Text_4, hence the search inside each half.
void UpgradeLayer::updateBgLevel() {
    const int level = LvManager::getInstance()->getLevel();
    if (auto* before = find<engine::Node>(_background, "feeling_7"))
        if (auto* text = find<engine::ui::Text>(before, "Text_4"))
            text->setString(std::to_string(level - 1));
    if (auto* after = find<engine::Node>(_background, "feeling_7_0"))
        if (auto* text = find<engine::ui::Text>(after, "Text_4"))
            text->setString(std::to_string(level));
}

engine::Node* UpgradeLayer::container() const {
    return find<engine::Node>(_background, "bg_z_6");
}

engine::ui::Widget* UpgradeLayer::getButton() const {
    if (auto* get = find<engine::ui::Widget>(_background, NAME_GET))
        return get;
    return find<engine::ui::Widget>(_background, NAME_GET_VIDEO);
}

void UpgradeLayer::initUpgradeContainer() {
    // Positions are fractions of the container's size and belong to the box index, while the
    // shuffled variant decides picture and contents. The same variant can thus turn up in any
    // corner.
    _boxPositions = {{0.25f, 0.75f}, {0.75f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}};
    _boxVariants = {1, 2, 3, 4};
    shuffle(_boxVariants);
    addBox(0);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(BOX_INTERVAL), engine::CallFunc::create([this] { addBox(1); }),
        engine::DelayTime::create(BOX_INTERVAL), engine::CallFunc::create([this] { addBox(2); }),
        engine::DelayTime::create(BOX_INTERVAL), engine::CallFunc::create([this] { addBox(3); })));
}

engine::Node* UpgradeLayer::initBox() {
    GameHelper* helper = GameHelper::getInstance();
    engine::Node* box = helper->loadCSB(BOX_LAYOUT);
    if (!box)
        return nullptr;
    if (engine::Timeline* timeline = helper->getActionTimeLine(BOX_LAYOUT, box)) {
        // Clearing the callback before the looping standby starts keeps the loop's own last frame
        // from restarting it.
        timeline->setLastFrameCallFunc([timeline] {
            timeline->clearLastFrameCallFunc();
            timeline->play("standby", true);
        });
        timeline->play("in", false);
    }
    return box;
}

void UpgradeLayer::addBox(int index) {
    engine::Node* box = initBox();
    if (!box || index < 0 || index >= BOX_COUNT)
        return;
    // Tags start at 1 and follow the order in which the boxes are added. changeBoxGiftInfo appends
    // one icon per box in that same order, so tag 3 belongs to _boxIcons[2]; getOpenBoxReward
    // relies on this match.
    box->setTag(index + 1);
    initBoxReward(box, _boxVariants[size_t(index)]);
    engine::Node* holder = container();
    if (!holder)
        return;
    const std::string name = BOX_PREFIX + std::to_string(index + 1);
    holder->addChild(box);
    box->setName(name);
    const engine::Size size = holder->getContentSize();
    const engine::Vec2 at = _boxPositions[size_t(index)];
    // In a container of 600 x 400, index 1 with {0.75, 0.25 + 0.5} lands at (450, 300).
    box->setPosition(size.width * at.x, size.height * at.y);
    if (auto* touchArea = find<engine::Node>(box, "gift_box_2")) {
        // The touch area takes over the box's name, so that onBoxClick can pass on the name of the
        // touched node and find the box with it. This has to follow initBoxReward, which still
        // looks the node up as gift_box_2 to set its picture.
        touchArea->setName(name);
        GameHelper::getInstance()->addNodeEvent(
            touchArea, [this](GameHelper::_EventParams params) { onBoxClick(params); }, true);
    }
}

void UpgradeLayer::initBoxReward(engine::Node* box, int variant) {
    const std::vector<std::string> candidates = getUpgradeRandomRewardIconPath();
    GameHelper* helper = GameHelper::getInstance();
    std::string item;
    // Variants 1 and 2 hold coins in every case. With one locked item left, variant 4 gets it and
    // variant 3 falls back to 70 to 80 coins; with none left, variant 4 gives 90 to 100 coins.
    if (variant == 3 && candidates.size() >= 2)
        item = candidates[0];
    else if (variant == 4 && !candidates.empty())
        item = candidates.size() >= 2 ? candidates[1] : candidates[0];
    if (!item.empty())
        changeBoxGiftInfo(box, item, ITEM_COUNT);
    else
        changeBoxGiftInfo(box, PICTURE_COIN_BOX,
                          COIN_BASE[variant >= 1 && variant <= BOX_COUNT ? variant : 1] +
                              helper->randomI(0, COIN_SPREAD));
    changeBoxTexture(box, variant);
}

void UpgradeLayer::changeBoxGiftInfo(engine::Node* box, const std::string& picture, int count) {
    if (auto* star = find<engine::Node>(box, "star"))
        setPictureOf(star, picture);
    if (auto* quantity = find<engine::ui::Text>(box, "quantity"))
        quantity->setString("+" + std::to_string(count));
    // The icon is recorded even when the layout has no star node, since the list must stay in step
    // with the box tags.
    _boxIcons.push_back(picture);
}

void UpgradeLayer::changeBoxTexture(engine::Node* box, int variant) {
    // Pairs of node name and picture file; they differ only for gift_1, whose file is called gift.
    const std::pair<const char*, const char*> parts[] = {
        {"gift_box_2", "gift_box_2"}, {"gift_box", "gift_box"}, {"gift_lid", "gift_lid"}, {"gift_1", "gift"}};
    for (const auto& [node, file] : parts)
        if (auto* part = find<engine::Node>(box, node))
            setPictureOf(part, boxPicture(variant, file));
}

void UpgradeLayer::onBoxClick(GameHelper::_EventParams params) {
    // Only a touch that ends inside the box counts, so sliding the finger off cancels the choice.
    if (!params.isTouchEndedInSide())
        return;
    if (auto* node = params.getRef<engine::Node>())
        openClickBoxReward(node->getName());
}

void UpgradeLayer::openClickBoxReward(const std::string& boxName) {
    engine::Node* holder = container();
    engine::Node* box = holder ? holder->getChildByName(boxName) : nullptr;
    if (!box || _opened || _chosen)
        return;
    // Set before the delay starts: _opened becomes true only after the reveal, so _chosen is what
    // refuses a second box in between. It also keeps the star from being doubled twice.
    _chosen = true;
    GameHelper* helper = GameHelper::getInstance();
    helper->lockScreen(nullptr);
    _locked = true;
    box->stopAllActions();
    if (engine::Timeline* timeline = helper->getActionTimeLine(BOX_LAYOUT, box)) {
        if (auto* star = find<engine::Node>(box, "star"))
            star->setScale(star->getScale() * 2);
        timeline->setLastFrameCallFunc([timeline] {
            timeline->clearLastFrameCallFunc();
            timeline->play("open_standby", true);
        });
        timeline->play("open", false);
    }
    ZQAudioUtil::getInstance()->playEffect(SOUND_BOX, false);
    // Holds a reference to the box until the delayed callback has run.
    engine::RefPtr<engine::Node> chosen(box);
    runAction(engine::Sequence::create(engine::DelayTime::create(REVEAL_DELAY),
                                       engine::CallFunc::create([this, chosen, boxName] {
                                           // The button may become touchable inside this call,
                                           // before the next line stores the opened box. No tap
                                           // can be handled between the two, as both run in the
                                           // same callback.
                                           openNoClickReward(boxName);
                                           setOpenBoxReward(chosen.get());
                                       })));
}

void UpgradeLayer::openNoClickReward(const std::string& chosenName) {
    // Runs once for each other box, and the first one to finish already brings up the button.
    // Repeats change nothing: releaseLock acts once, and the remaining steps set the same values
    // again.
    auto ready = [this] {
        releaseLock();
        _opened = true;
        if (engine::ui::Widget* get = getButton()) {
            get->setTouchEnabled(true);
            get->setVisible(true);
        }
    };
    engine::Node* holder = container();
    bool anyOther = false;
    if (holder) {
        for (engine::Node* box : holder->getChildren()) {
            const std::string& name = box->getName();
            // The container may hold other children, so only names that begin with "box" are
            // taken; the chosen box is already open.
            if (name == chosenName || name.rfind(BOX_PREFIX, 0) != 0)
                continue;
            anyOther = true;
            box->stopAllActions();
            for (const char* light : {"light_1", "light_2", "gift_light"})
                if (auto* node = find<engine::Node>(box, light))
                    node->setVisible(false);
            engine::Timeline* timeline = GameHelper::getInstance()->getActionTimeLine(BOX_LAYOUT, box);
            if (!timeline) {
                // Without a timeline no last frame would ever arrive to unlock the screen, so the
                // step is done at once.
                ready();
                continue;
            }
            timeline->setLastFrameCallFunc([timeline, ready] {
                timeline->clearLastFrameCallFunc();
                ready();
            });
            timeline->play("open", false);
        }
    }
    // With no other box to wait for, the screen would otherwise stay locked and the button hidden.
    if (!anyOther)
        ready();
}

// The _locked flag pairs one unlock with the one lock taken in openClickBoxReward, so this pop-up
// does not undo a lock that it did not set.
void UpgradeLayer::releaseLock() {
    if (!_locked)
        return;
    _locked = false;
    GameHelper::getInstance()->unlockScreen(nullptr);
}

void UpgradeLayer::onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button)
        return;
    // The plain button needs no check here because getOpenBoxReward refuses a second grant itself.
    // The video button does, or a tap during the closing animation could start another video.
    if (button->getName() == NAME_GET)
        getOpenBoxReward();
    else if (button->getName() == NAME_GET_VIDEO && !_granted)
        askForVideo();
}

// The request comes last in the condition, so it is made only with a network and a ready video,
// and the music is paused only once it was accepted.
void UpgradeLayer::askForVideo() {
    // With no network, no video ready or the request refused the child would have no way out (the close
    // button is hidden and the back key taken): the chosen gift is given at once.
    if (!ZQSystemFunction().checkNetworkAvailable() || !ZQAdsManager::getInstance()->isRewardAvailable() ||
        !_video.ask()) {
        getOpenBoxReward();
        return;
    }
    ZQAudioUtil::getInstance()->pauseBackgroundMusic();
    // Should the video's answer never come, a second tap collects without one.
    if (auto* get = dynamic_cast<engine::ui::Button*>(getButton()))
        setButtonLook(get, false);
}

// Does nothing without a pending request, so collecting and leaving can both call it and the music
// is resumed here only for a video of this pop-up.
void UpgradeLayer::endVideoRequest() {
    if (!_video.isPending())
        return;
    _video.drop();
    ZQAudioUtil::getInstance()->resumeBackgroundMusic();
}

void UpgradeLayer::setButtonLook(engine::ui::Widget* button, bool video) {
    if (auto* get = dynamic_cast<engine::ui::Button*>(button))
        get->loadTextures(video ? PICTURE_GET_VIDEO : PICTURE_GET, "", "");
    button->setName(video ? NAME_GET_VIDEO : NAME_GET);
}

void UpgradeLayer::getOpenBoxReward() {
    // Nothing is given before the child has chosen: an ad event that comes earlier belongs to another
    // requester and leaves the pop-up as it is.
    if (_granted || !_openedBox)
        return;
    // Set before anything is handed out, so a late ad answer or a second tap during the closing
    // animation gives nothing more.
    _granted = true;
    endVideoRequest();
    // close may remove the pop-up from its parent at once and then still reads _onClose, so this
    // reference keeps the object alive until the function returns.
    engine::RefPtr<UpgradeLayer> self(this);
    // The reward pop-up goes on the running scene and not on this layer, which is about to be
    // removed.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene) {
        const int k = _openedBox->getTag();
        auto* quantity = find<engine::ui::Text>(_openedBox, "quantity");
        const std::string text = quantity ? quantity->getString() : std::string();
        // Skips the leading plus that changeBoxGiftInfo wrote: "+85" gives 85 and opens the coin
        // reward, "+1" gives 1 and takes the item branch. Coin boxes start at 20, so they stay
        // clear of the item limit.
        const int count = std::atoi(text.c_str() + (text.rfind('+', 0) == 0 ? 1 : 0));
        if (count <= ITEM_COUNT) {
            if (k >= 1 && size_t(k) <= _boxIcons.size()) {
                const std::string& path = _boxIcons[size_t(k - 1)];
                std::string sort;
                int index = 0;
                GotCSBLayer::parseItemIconPath(path, sort, index);
                TBXManager::getInstance()->purchase(sort, index);
                GotCSBLayer::showGotCSBLayer(scene, kGiftTypeItem, path, 1, false, nullptr);
            }
        } else {
            GotCSBLayer::showGotCSBLayer(scene, kGiftTypeCoin, PICTURE_COIN_REWARD, count, false, nullptr);
        }
    }
    close();
}

// The close callback runs right away, while store_out may still be playing and the layer is still
// in the tree. Without that animation the layer is removed first, so a caller must hold a
// reference to it, as getOpenBoxReward does.
void UpgradeLayer::close() {
    if (_bgTimeline && _bgTimeline->hasAnimation("store_out")) {
        engine::Timeline* timeline = _bgTimeline.get();
        timeline->setLastFrameCallFunc([this, timeline] {
            timeline->clearLastFrameCallFunc();
            removeFromParent();
        });
        timeline->play("store_out", false);
    } else {
        removeFromParent();
    }
    if (_onClose)
        _onClose();
}

std::vector<std::string> UpgradeLayer::getAllUnpurchaseRewardIconPath() const {
    std::vector<std::string> paths;
    // The file number is the ID's last two digits without leading zeros: ID 2013 gives 13.png and
    // 2005 gives 5.png. GotCSBLayer::parseItemIconPath later takes sort and index out of this path
    // again, so the folder order has to match.
    for (CSVItem* item : TBXManager::getInstance()->getAllUnpurchasedItems())
        paths.push_back(item->getIconUrl() + "/" + item->getSort() + "/icon/" +
                        std::to_string(std::atoi(item->getID().c_str()) % 100) + ".png");
    return paths;
}

std::vector<std::string> UpgradeLayer::getUpgradeRandomRewardIconPath() const {
    std::vector<std::string> paths = getAllUnpurchaseRewardIconPath();
    // Up to two items are returned in table order; from three on, two are drawn at random, anew on
    // every call.
    if (paths.size() > 2) {
        shuffle(paths);
        paths.resize(2);
    }
    return paths;
}

void UpgradeLayer::changeBtnGetState() {
    // Once a video was asked for, the button stays the plain one, so that it can collect without it.
    if (engine::ui::Widget* get = getButton(); get && !_video.isPending())
        setButtonLook(get, ZQAdsManager::getInstance()->isRewardAvailable());
}

void UpgradeLayer::onEnter() {
    StudioLayer::onEnter();
    ZQAdsManager::getInstance()->addDelegate(this);
}

// Covers leaving halfway: a pending video request is given up and its music resumed, and a lock
// from the reveal delay is released, since its callback may no longer come to do so.
void UpgradeLayer::onExit() {
    ZQAdsManager::getInstance()->removeDelegate(this);
    endVideoRequest();
    releaseLock();
    StudioLayer::onExit();
}

void UpgradeLayer::onAdsRewarded(int, std::string, int, bool skipped) {
    if (!_video.take())
        return; // the answer to another requester's video
    ZQAudioUtil::getInstance()->resumeBackgroundMusic();
    // A skipped video still gives the gift, after an interstitial.
    if (skipped)
        ZQAdsManager::getInstance()->showFullAds("main");
    // The pop-up may be destroyed when this returns, so the code after it uses no members.
    getOpenBoxReward();
    if (!skipped)
        ZQAudioUtil::getInstance()->playEffect(SOUND_GOT, false);
}

void UpgradeLayer::onAdsClicked(int adKind) {
    // An interstitial click stands for the finished video, when this pop-up asked for one.
    if (adKind != AD_INTERSTITIAL || !_video.take())
        return;
    ZQAudioUtil::getInstance()->resumeBackgroundMusic();
    getOpenBoxReward();
}

void UpgradeLayer::onAdsLoaded(int adKind) {
    // Any kind but the banner may have changed whether a video is ready, so the button is brought
    // up to date.
    if (adKind != AD_BANNER)
        changeBtnGetState();
}

void UpgradeLayer::onRewardAdsPlayed(const std::string&, int code, bool skipped, const std::string&, int,
                                     int) {
    // Passes on only the skipped flag, the one argument that onAdsRewarded reads. If both
    // callbacks report the same video, the claim in _video and the _granted flag keep the gift
    // from being given twice.
    if (code == REWARD_PLAYED || code == REWARD_PLAYED_OTHER)
        onAdsRewarded(0, "", 0, skipped);
    ZQAudioUtil::getInstance()->resumeBackgroundMusic();
}

void UpgradeLayer::onRewardAdsStateChanged() {
    changeBtnGetState();
}
