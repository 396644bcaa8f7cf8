// The spa's rules for its tools: how the girl reacts while a tool is used and when its logic is done,
// the frame animations on her bones, and the voice lines.
#include "scenes/spa/SpaScene.h"

#include "Component/effect/MyEffect/EyeMaskEffects.h"
#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/runtimeLibs/tool_core/OperateLogic.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/RinseLogics.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "engine/actions/actions.h"
#include "engine/actions/animation.h"
#include "engine/core/log.h"
#include "engine/input/event.h"
#include "engine/input/touch.h"
#include "engine/io/settings_store.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

using engine::Vec2;

namespace {
// Handed over with each line that playVoice plays, the silent one included.
constexpr float VOICE_HOLD = 4.0f;
constexpr float FAST_MOVE = 25; // points in one move event that splash the hair wet
constexpr int PAY_COINS = 2;
constexpr int HINT_Z = 100, CREAM_Z = 100;
constexpr float HINT_ABOVE = 100, CREAM_ABOVE = 50; // above the model's origin
constexpr const char* TP = "content/spa/tp";
/// A blank entry of a voice table: nothing is heard, but the voice channel is held all the same.
constexpr const char* SILENT = " ";

Tool* toolOf(engine::EventCustom* event) {
    // The cast is unchecked: the event's user data must be a LogicData or null. A null event or
    // null data gives a null tool, which logicDone ignores.
    auto* data = event ? static_cast<LogicData*>(event->getUserData()) : nullptr;
    return data ? data->tool : nullptr;
}

// The format must take the folder as %s and then the number as %d: "%s/water%d.png" with 3 gives
// "content/spa/tp/water3.png".
std::string frame(const char* format, int n) {
    char path[128];
    std::snprintf(path, sizeof path, format, TP, n);
    return path;
}
} // namespace

Vec2 SpaScene::placeOf(const Tool* tool) const {
    // The (0, 0) fallback matches no row of the voice tables, whose pages and positions start at
    // 1, so such a tool stays silent.
    return m_toolPages && tool ? m_toolPages->getPageIndexByTool(tool) : Vec2(0, 0);
}

bool SpaScene::isTool(const Tool* tool, int page, int position) const {
    // Compares identity, not names: the rules below follow a tool's place on the tray, so
    // reordering the tool table changes which tool they apply to.
    return tool && m_toolPages && m_toolPages->getTool(page, position) == tool;
}

// ---- frame animations on bones -----------------------------------------------------------------------

void SpaScene::initAnimation() {
    std::vector<std::string> water;
    for (int n = 1; n <= 6; ++n)
        water.push_back(frame("%s/water%d.png", n));
    // Six frames at 0.15 make a round of 0.9 seconds. The loop count -1 repeats it without end, so
    // toolEnd has to stop it; the drier's two frames work the same way.
    addAnimationToCache("key_water_run", water, 0.15f, -1, false);
    addAnimationToCache("key_direr_hair", {frame("%s/wet_hair_%d.png", 1), frame("%s/wet_hair_%d.png", 2)},
                        0.15f, -1, false);
    // Two frames at 0.2, five times over, last 2 seconds and then end by themselves, so nothing
    // has to stop this one.
    addAnimationToCache("key_tweezers", {"content/spa/tweezers_u1.png", "content/spa/tweezers_u2.png"}, 0.2f,
                        5, false);
}

void SpaScene::addAnimationToCache(const std::string& key, const std::vector<std::string>& files, float delay,
                                   int loops, bool restore) {
    engine::Animation* animation = engine::Animation::create();
    // A frame that does not load is logged and left out; the animation then runs with the
    // remaining frames.
    for (const std::string& file : files)
        if (!animation->addSpriteFrameWithFile(file))
            engine::log("SpaScene::addAnimationToCache: %s has no frame %s", key.c_str(), file.c_str());
    animation->setDelayPerUnit(delay);
    animation->setLoops(loops);
    animation->setRestoreOriginalFrame(restore);
    engine::AnimationCache::getInstance().addAnimation(animation, key);
}

engine::Action* SpaScene::getAnimateByKey(const std::string& key) {
    // Makes a new action for each call, because a running action belongs to one node, while the
    // frames stay shared in the cache.
    engine::Animation* animation = engine::AnimationCache::getInstance().getAnimation(key);
    return animation ? engine::Animate::create(animation) : nullptr;
}

void SpaScene::runBoneAction(const std::string& boneName, engine::Action* action) {
    if (!m_model)
        return;
    // The bone is shown before the action is checked, so with an unknown animation key it still
    // appears, as a still picture.
    showBone(boneName);
    engine::Node* display = displayOf(boneName);
    if (!display || !action)
        return;
    display->onEnter(); // a bone display is no running node: entering it lets the action advance
    display->runAction(action);
}

void SpaScene::stopBoneAllAction(const std::string& boneName) {
    engine::Node* display = displayOf(boneName);
    if (!display)
        return;
    // The closing onExit takes the display out of the running state that runBoneAction gave it.
    display->onEnter();
    display->stopAllActions();
    display->onExit();
}

// ---- using tools -------------------------------------------------------------------------------------

void SpaScene::toolBegin(Tool* tool) {
    SpaLayer::toolBegin(tool);
    // A tool that still wears a video or coin badge is refused by touchTool, so the girl does not
    // react to it.
    if (!tool || !touchTool(tool))
        return;
    // On page 8 the closed eyes belong to the eye masks and are switched by eyeMaskDone; toolEnd
    // leaves them alone there by the same test.
    if (m_scenePage != 8)
        showBone("close_eye");
    // The second tools of pages 1 and 2 wet the hair at once and run water over it until toolEnd.
    if (isTool(tool, 1, 2) || isTool(tool, 2, 2)) {
        hideBone("dry_hair_1");
        hideBone("mess_hair_1");
        showBone("wet_hair_1");
        runBoneAction("water1_1", getAnimateByKey("key_water_run"));
    } else if (isTool(tool, 3, 1)) {
        fadeBoneSkinIn("spahair_2", 0.3f);
        if (isBoneShow("towel_on_hair")) {
            hideBone("towel_on_hair");
            hideBone("spahair_1");
        }
        for (const char* bone : {"wet_hair_1", "dry_hair_1", "spahair_1"})
            if (isBoneShow(bone))
                hideBone(bone);
        // wet_hair_1 may have been hidden just above; runBoneAction shows it again, now flipping
        // between its two pictures over the dry hair that fades in.
        runBoneAction("wet_hair_1", getAnimateByKey("key_direr_hair"));
    } else if (isTool(tool, 9, 1)) {
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        if (!store.getBoolForKey("isFirstDarkCircleTip", true))
            return;
        // Saved and flushed before the picture is made, so the hint counts as given from the first
        // use of this tool, even across restarts.
        store.setBoolForKey("isFirstDarkCircleTip", false);
        store.flush();
        engine::Sprite* hint = engine::Sprite::create("content/spa/eye_indicate.png");
        if (!hint || !m_model)
            return;
        const engine::Size screen = gameFramework::SCREEN_SIZE;
        hint->setName("tool_tips");
        hint->setPosition(gameFramework::CFVec2(screen.width * 0.5f - 5, m_model->getPositionY() + HINT_ABOVE,
                                                false, false));
        addChild(hint, HINT_Z);
        // Three blinks within one second, then the hint removes itself, so no member has to keep
        // track of it.
        hint->runAction(
            engine::Sequence::create(engine::Blink::create(1.0f, 3), engine::RemoveSelf::create()));
    }
}

void SpaScene::toolMove(Tool* tool) {
    if (!tool)
        return;
    if (isTool(tool, 1, 1) || isTool(tool, 1, 2)) {
        engine::Touch* touch = tool->getCurrentTouch();
        const Vec2 delta = touch ? touch->getDelta() : Vec2(0, 0);
        // The axes are tested apart and the limit itself does not count: a move of (30, 4)
        // splashes, (20, 20) and (25, 0) do not. The bone tests restrict the swap to hair that is
        // messy and not yet wet.
        if ((std::fabs(delta.x) > FAST_MOVE || std::fabs(delta.y) > FAST_MOVE) && isBoneShow("mess_hair_1") &&
            !isBoneShow("wet_hair_1")) {
            fadeBoneSkinOut("mess_hair_1", 0.65f);
            fadeBoneSkinIn("wet_hair_1", 0.65f);
        }
    } else if (isTool(tool, 9, 2)) {
        showBone("h_brow");
    }
}

void SpaScene::toolEnd(Tool* tool) {
    if (!tool)
        return;
    if (m_scenePage != 8)
        hideBone("close_eye");
    // Undoes the running water of toolBegin but leaves the hair wet, for the drier or a page
    // change to deal with.
    if (isTool(tool, 1, 2) || isTool(tool, 2, 2)) {
        stopBoneAllAction("water1_1");
        hideBone("water1_1");
        showBone("wet_hair_1");
    } else if (isTool(tool, 3, 1)) {
        // The flipping pictures are stopped before dryLook hides the bone they run on.
        stopBoneAllAction("wet_hair_1");
        dryLook(false);
    } else if (isTool(tool, 10, 1) && m_model) {
        if (engine::ParticleSystem* cream = engine::ParticleSystem::create("particle/spa_cream.plist")) {
            const engine::Size screen = gameFramework::SCREEN_SIZE;
            cream->setPosition(gameFramework::CFVec2(screen.width * 0.5f,
                                                     m_model->getPositionY() + CREAM_ABOVE, false, false));
            addToUILayer(cream, CREAM_Z);
        }
    }
    // Reached for tools without a rule above too; the table of end lines decides whether something
    // is said.
    toolEndAddVoice(tool);
}

// ---- finished logics ---------------------------------------------------------------------------------

void SpaScene::handBubbles(Tool* from, int page) {
    // The foam made by a page's first tool is passed to its second tool, the rinse, so that it has
    // those nodes to work on. If that place is empty or has another kind of logic, the cast gives
    // null and nothing is passed.
    Tool* rinse = m_toolPages ? m_toolPages->getTool(page, 2) : nullptr;
    auto* shower = rinse ? dynamic_cast<Logic_2_ext*>(rinse->getLogic()) : nullptr;
    if (shower && from && from->getLogic())
        shower->addNode(from->getLogic()->getLogicResults());
}

void SpaScene::completionPayout(Tool* tool) {
    // The flag doubles as "not yet paid". toolPrecentCallback clears it too when it pays for
    // coverage, so a tool earns its 2 coins by whichever of the two comes first, and not twice.
    if (!tool || !tool->getPrecentEnable())
        return;
    tool->setPrecentEnable(false);
    if (m_currency)
        m_currency->addVirtualCoinWithAction(PAY_COINS, tool->getReponsePos(), nullptr, false);
}

void SpaScene::logicDone(engine::EventCustom* event) {
    Tool* tool = toolOf(event);
    if (!tool)
        return;
    // The places exclude one another, so one branch at most runs for a finished logic.
    if (isTool(tool, 1, 1)) {
        handBubbles(tool, 1);
    } else if (isTool(tool, 2, 1)) {
        handBubbles(tool, 2);
        completionPayout(tool);
    } else if (isTool(tool, 3, 1)) {
        dryLook(true);
    } else if (isTool(tool, 3, 2)) {
        towelLook(true);
        completionPayout(tool);
    } else if (isTool(tool, 4, 1)) {
        handBubbles(tool, 4);
    } else if (isTool(tool, 8, 1) || isTool(tool, 8, 2) || isTool(tool, 8, 3)) {
        // The three plates share one handler, because what matters is whether a mask lies on the
        // face, not which plate it came from.
        eyeMaskDone(tool);
    } else if (isTool(tool, 9, 2)) {
        // The snapping plays on the tool's own picture in use, not on a bone; without that picture
        // or the cached animation the payout still follows.
        if (engine::Sprite* use = tool->getUseSprite())
            if (engine::Action* snap = getAnimateByKey("key_tweezers"))
                use->runAction(snap);
        completionPayout(tool);
    } else if (isTool(tool, 6, 2)) {
        playVoice("sounds/voice/spa_remove_acne.mp3");
        completionPayout(tool);
    } else if (isTool(tool, 6, 3)) {
        playVoice("sounds/voice/spa_hairdrier.mp3");
        completionPayout(tool);
    }
}

void SpaScene::eyeMaskDone(Tool* tool) {
    // Reacts to changes alone. The first mask put on closes the eyes; a second changes nothing;
    // taking one of two off changes nothing either; taking the last off opens the eyes and pays.
    const bool anyOn = isBoneShow("eye_mask1_1") || isBoneShow("eye_mask1_2");
    auto drawn = [](const char* line) {
        // An even number, half of the draws, gives the spoken line; otherwise the blank entry goes
        // through playVoice in its place.
        return lrand48() % 2 == 0 ? std::string(line) : std::string(SILENT);
    };
    if (!m_eyeMaskOn && anyOn) {
        m_eyeMaskOn = true;
        showBone("close_eye");
        playVoice(drawn("sounds/voice/big_love.mp3"));
    } else if (m_eyeMaskOn && !anyOn) {
        m_eyeMaskOn = false;
        hideBone("close_eye");
        playVoice(drawn("sounds/voice/spa_remove_eyemask.mp3"));
        completionPayout(tool);
    }
}

// ---- voices ------------------------------------------------------------------------------------------

void SpaScene::playVoice(const std::string& file) {
    ZQAudioUtil::getInstance()->playModelEffect(file, VOICE_HOLD);
}

namespace {

/// A voice line for the tools from `first` to `last` of a page, by the file's name in sounds/voice.
struct VoiceLine {
    // Positions first to last are both included: {7, 1, 3, ...} covers tools 1, 2 and 3 of page 7.
    int page, first, last;
    const char* file;
};
/// What a tool says when it is used up.
constexpr VoiceLine END_LINES[] = {
    {6, 1, 1, "spa_dark_circles"},
    {6, 2, 2, "spa_eyebrow_done"},
    {7, 1, 3, "perfect"},
    {8, 1, 1, "spa_powder"},
};
/// What a tool says as it goes on; an empty name draws one of the two ANY_OF_TWO.
constexpr VoiceLine PERCENT_LINES[] = {
    {1, 1, 2, "spa_cleanser"},
    {1, 3, 3, "spa_cleanser_showerhead"},
    {2, 1, 2, "spa_scrub"},
    {2, 3, 3, "great"},
    {3, 1, 1, "spa_steamer"},
    {3, 2, 2, ""},
    {3, 3, 3, "spa_hairdrier"},
    {4, 1, 2, "spa_facial_mask"},
    {4, 3, 3, "spa_facial_mask_showerhead"},
    {6, 1, 1, "spa_dark_circles"},
    {6, 2, 2, "spa_eyebrow_remove"},
};
constexpr const char* ANY_OF_TWO[] = {"spa_remove_acne", "spa_eyebrow_remove"};

std::string voiceFile(const std::string& name) {
    return "sounds/voice/" + name + ".mp3";
}

// Taking the array by reference keeps its length, so tables of different sizes share one search.
// The first fitting row wins; page 5 has no row in either table and gives null.
template <size_t N> const VoiceLine* lineFor(const VoiceLine (&lines)[N], int page, int position) {
    for (const VoiceLine& line : lines)
        if (line.page == page && position >= line.first && position <= line.last)
            return &line;
    return nullptr;
}

} // namespace

void SpaScene::preloadVoices() {
    ZQAudioUtil* audio = ZQAudioUtil::getInstance();
    // The parameter is generic because the two tables are arrays of different lengths. The row
    // with an empty name has no file of its own; the two lines it draws from are loaded separately
    // below.
    auto preload = [audio](const auto& lines) {
        for (const VoiceLine& line : lines)
            if (*line.file)
                audio->preloadEffect(voiceFile(line.file).c_str());
    };
    preload(END_LINES);
    preload(PERCENT_LINES);
    for (const char* name : ANY_OF_TWO)
        audio->preloadEffect(voiceFile(name).c_str());
}

void SpaScene::toolEndAddVoice(Tool* tool) {
    // The place comes back as a vector of floats, hence the casts before the table search.
    const Vec2 place = placeOf(tool);
    if (const VoiceLine* line = lineFor(END_LINES, int(place.x), int(place.y)))
        playVoice(voiceFile(line->file));
}

void SpaScene::toolPercentAddVoice(Tool* tool) {
    // Called by toolPrecentCallback when a tool's coverage reaches its paying threshold, after
    // counting has been switched off for that tool, so the line goes with the coins.
    const Vec2 place = placeOf(tool);
    const VoiceLine* line = lineFor(PERCENT_LINES, int(place.x), int(place.y));
    if (!line)
        return;
    // Tool 2 of page 3 draws one of two lines.
    playVoice(voiceFile(*line->file ? line->file : ANY_OF_TWO[lrand48() % 2]));
}
