// The gift box at the end of decorating: a slot skeleton that takes a picture of the chocolate, five
// pieces of wrapping paper and a ribbon, and closes in four numbered steps, by tap or by itself.
#include "scenes/chocolate/ChocolateDiyScene.h"

#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "GameFramework/KestroLibrary/spine/SpineUtils.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "engine/layout/timeline.h"
#include "engine/particles/particle_system.h"
#include "engine/render/render_texture.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/slot.h"
#include "engine/skeleton/track_entry.h"

#include <climits>
#include <cstdio>
#include <string>

using engine::Vec2;

namespace {
constexpr const char* PICTURE_SLOT = "LD/3";
constexpr const char* RIBBON_SLOT = "LD/ribbon/1";
constexpr const char* DROP_SOUND = "sounds/tool/drop.mp3";
constexpr const char* PROMPT_KEY = "clickPrompt";
constexpr const char* PROMPT_LAYOUT = "res/click.csb";
constexpr int PAPER_PIECES = 5;
constexpr int LAST_CLOSE_STEP = 4; // taps play the steps 1 to 4 ...
constexpr int FIRST_CLOSING = 3;   // ... as the animations "3" to "6"
constexpr int LAST_CLOSING = 6;
constexpr int CHAIN_LINKS = 3; // steps a chain plays after its first
constexpr float TAP_LOCK = 1.0f;
constexpr int BOX_UNLOCK_ACTION = 0x0B0C; // tag of the pending end of the box's lock

void setRibbonAlpha(engine::SkeletonAnimation* box, float alpha) {
    if (engine::Slot* ribbon = box ? box->findSlot(RIBBON_SLOT) : nullptr)
        ribbon->setAlpha(alpha);
}
} // namespace

void ChocolateDiyScene::initModelSpine() {
    m_box = engine::SkeletonAnimation::createWithJsonFile(BOX_JSON, BOX_ATLAS, 1.0f);
    if (!m_box) {
        engine::log("ChocolateDiyScene::initModelSpine: no gift box in %s", BOX_JSON);
        return;
    }
    m_box->setScale(1.0f);
    const engine::Size screen = gameFramework::SCREEN_SIZE;
    m_boxHomePos = gameFramework::CFVec2(screen.width * 0.5f, screen.height * 0.5f - 300, false, false);
    m_box->setPosition(m_boxHomePos);
    // The box is built open (its sheets lie beside it): the widest it gets while a panel shows.
    m_boxReach = m_box->getBoundingBox().getMaxX() - m_boxHomePos.x;
    m_box->setBlendFunc(engine::BlendFunc::premultiplied());
    m_box->setVisible(false);
    addToContentLayer(m_box, 50);
    setRibbonAlpha(m_box, 0);
    changeChocolateBox(1);
}

engine::Texture2D* ChocolateDiyScene::saveChocolatePicture() {
    if (!m_model)
        return nullptr;
    // The canvas stores rows bottom up: drawn upside down, the picture reads upright.
    m_model->setScaleY(-1);
    engine::RenderTexture* image = GameHelper::getInstance()->captureNodeImage(m_model);
    m_model->setScaleY(1);
    if (!image || !image->getSprite())
        return nullptr;
    return image->getSprite()->getTexture();
}

void ChocolateDiyScene::addChocolateBox() {
    if (!m_box)
        return;
    m_box->setVisible(true);
    if (m_box->findSlot(PICTURE_SLOT)) {
        SpineUtils::changeDisplay(m_box, PICTURE_SLOT, saveChocolatePicture());
        m_box->setAnimation(1, "1", false);
        m_box->setEndListener([](engine::TrackEntry*) {}); // also ends a pending chain of closing steps
    }
    if (m_model)
        m_model->setVisible(false);
    m_boxShown = true;
}

void ChocolateDiyScene::removeChocolateBox() {
    m_closeStep = 1;
    if (m_box) {
        // A closing chain still running would count steps for a box that is no longer there.
        m_box->setEndListener([](engine::TrackEntry*) {});
        m_box->setVisible(false);
    }
    if (m_model)
        m_model->setVisible(true);
    m_boxShown = false;
    setRibbonAlpha(m_box, 0);
}

std::string ChocolateDiyScene::paperPicture(long paper, int side) {
    char picture[128];
    std::snprintf(picture, sizeof picture, "content/chocolate/%s/%ld_%d.png", PAPER_KEY, paper, side);
    return picture;
}

void ChocolateDiyScene::changeChocolateBox(long paper) {
    if (!m_box)
        return;
    for (int piece = 1; piece <= PAPER_PIECES; ++piece) {
        char slot[64];
        std::snprintf(slot, sizeof slot, "LD/Wrapping paper/1_%d", piece);
        // The second piece is the paper's other side; a slot the skeleton lacks gets that picture too.
        const int side = piece == 2 || !m_box->findSlot(slot) ? 2 : 1;
        SpineUtils::changeDisplay(m_box, slot, paperPicture(paper, side));
    }
}

void ChocolateDiyScene::changeChocolateRibbon(long ribbon) {
    if (!m_box)
        return;
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create("particle/choose deco.plist")) {
        particles->setPosition(m_box->getPosition() + Vec2(0, 300));
        addToUILayer(particles, 100);
    }
    if (!m_box->findSlot(RIBBON_SLOT))
        return;
    setRibbonAlpha(m_box, 1.0f);
    char picture[128];
    std::snprintf(picture, sizeof picture, "content/chocolate/ribbon/%ld.png", ribbon);
    SpineUtils::changeDisplay(m_box, RIBBON_SLOT, std::string(picture));
}

// ---- closing -----------------------------------------------------------------------------------------

// The box's lock goes on this screen's own layer. The button bar locks the running scene at the end of
// every press and unlocks it half a second later; as locks on one node do not stack, a box lock taken on
// the running scene during a "next" press would end with the bar's. Either layer swallows every touch.
void ChocolateDiyScene::lockForBox(float seconds) {
    GameHelper::getInstance()->lockScreen(this);
    stopActionByTag(BOX_UNLOCK_ACTION);
    engine::Action* unlock = engine::Sequence::create(
        engine::DelayTime::create(seconds),
        engine::CallFunc::create([this] { GameHelper::getInstance()->unlockScreen(this); }));
    unlock->setTag(BOX_UNLOCK_ACTION);
    runAction(unlock);
}

void ChocolateDiyScene::playCloseStep(int n, int chainFrom) {
    if (!m_box)
        return;
    const std::string name = std::to_string(n);
    m_box->setAnimation(n, name, false);
    ZQAudioUtil::getInstance()->playEffect(DROP_SOUND, false);
    if (!chainFrom || n >= LAST_CLOSING) {
        m_box->setEndListener([](engine::TrackEntry*) {});
        return;
    }
    m_box->setEndListener([this, name, n, chainFrom](engine::TrackEntry* entry) {
        if (!entry || entry->getAnimationName() != name)
            return; // another track's end, or the entry this one replaced
        // While a step plays, m_closeStep names the one after it; the third link of a chain counts no
        // further, as it is the last there can be.
        const int next = n + 1;
        m_closeStep = next - chainFrom == CHAIN_LINKS ? next : next + 1;
        playCloseStep(next, chainFrom);
    });
}

void ChocolateDiyScene::closeBoxAnimation(GameHelper::_EventParams params) {
    if (m_gridView && m_gridView->isVisible())
        hideGrid();
    if (!params.isTouchEndedInSide() || m_closeStep > LAST_CLOSE_STEP || !m_box)
        return;
    lockForBox(TAP_LOCK);
    removeClickPrompt();
    m_box->clearTracks();
    playCloseStep(m_closeStep - 1 + FIRST_CLOSING);
    ++m_closeStep;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setBoolForKey(PROMPT_KEY, false);
    store.flush();
}

void ChocolateDiyScene::automoticCloseBoxAnimation() {
    if (!m_box)
        return;
    m_closeStep += 2;
    lockForBox(float(LAST_CLOSING - m_closeStep));
    // The steps from m_closeStep to "6", each when the one before has ended.
    const int first = m_closeStep;
    m_closeStep = first + 1;
    playCloseStep(first, first);
}

void ChocolateDiyScene::showClickPrompt() {
    if (m_clickPrompt || !m_box || !engine::SettingsStore::getInstance().getBoolForKey(PROMPT_KEY, true))
        return;
    GameHelper* helper = GameHelper::getInstance();
    m_clickPrompt = helper->loadCSB(PROMPT_LAYOUT, "");
    if (!m_clickPrompt)
        return;
    m_clickPromptTimeline = helper->getActionTimeLine(PROMPT_LAYOUT, m_clickPrompt);
    m_clickPrompt->setPosition(Vec2(m_box->getContentSize().width * 0.5f, 300));
    m_box->addChild(m_clickPrompt, INT_MAX);
    if (m_clickPromptTimeline)
        m_clickPromptTimeline->play("click", true);
}

void ChocolateDiyScene::removeClickPrompt() {
    if (!m_clickPrompt)
        return;
    m_clickPrompt->removeFromParent();
    m_clickPrompt = nullptr;
    m_clickPromptTimeline.reset();
}
