// The make-up table's rules for its tools: what happens when a tool is used, paid for being used enough,
// or when its logic reports that it is done, and the voice lines that follow.
#include "scenes/makeup/MakeUpScene.h"

#include "Component/effect/MyLogic/MyPaintingLogics.h"
#include "Component/effect/MyLogic/RemoverLogic.h"
#include "Component/helper/GameHelper.h"
#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/PaintingLogics.h"
#include "Component/smearnode/SmearBone.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "depends/component/data/GameData.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/event.h"
#include "engine/input/touch.h"
#include "engine/io/settings_store.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include <cstdio>
#include <cstdlib>

using engine::Vec2;

namespace {
// Share of the area at which a tool is paid and the face and light effects follow.
constexpr float PAY_AT = 0.3f;
// Rouge is paid earlier. At 0.15 it earns coins and a voice line, while another tool gets nothing
// yet; the light still needs PAY_AT.
constexpr float ROUGE_PAYS_AT = 0.1f;
constexpr float VOICE_HOLD = 4.0f;
// Larger than the voice lists on purpose: with ten lines, picks 0 to 9 speak and 10 to 19 stay
// silent, so about half the calls are heard. Adding lines makes speech more frequent, and lines
// beyond the twentieth would never be picked.
constexpr int VOICE_TABLE_SIZE = 20;
constexpr int TIP_Z = 100;
constexpr const char* ROUGE_TAG = "rouge";

const std::vector<const char*> PROGRESS_VOICES = {"it_fits_me_perfectly.mp3",
                                                  "splendid.mp3",
                                                  "gorgeous.mp3",
                                                  "you_always_choose_best_for_me.mp3",
                                                  "it_looks_perfect_on_me.mp3",
                                                  "my_favourite_color_2.mp3",
                                                  "classy.mp3",
                                                  "i_look_different_now.mp3",
                                                  "love_it_so_much.mp3",
                                                  "wow_stunning.mp3"};
// The entry classy.mp3 stands here twice, which gives it two chances in twenty instead of one.
const std::vector<const char*> ITEM_VOICES = {"it_looks_perfect_on_me.mp3",
                                              "this_is_made_for_me.mp3",
                                              "classy.mp3",
                                              "charming.mp3",
                                              "perfect.mp3",
                                              "elegant.mp3",
                                              "classy.mp3",
                                              "love_it_so_much.mp3",
                                              "stunning.mp3",
                                              "you_always_choose_best_for_me.mp3"};
} // namespace

// Returns the page in x and the position on it in y. Without pages or a tool it gives (0, 0),
// which matches none of the page numbers tested by the callers.
Vec2 MakeUpScene::placeOf(const Tool* tool) const {
    return m_toolPages && tool ? m_toolPages->getPageIndexByTool(tool) : Vec2(0, 0);
}

// Prepares the tool's logic according to its page when use begins, or shows a first-time hint. The
// base class is called first, even for a null tool.
void MakeUpScene::toolBegin(Tool* tool) {
    MakeUpLayer::toolBegin(tool);
    if (!tool || !m_toolPages)
        return;
    const Vec2 place = placeOf(tool);
    const int page = int(place.x), position = int(place.y);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    // The remover is tested before the page rules and goes by the page on show, not by its own
    // place. On page 3 its canvases get the brow picture as target; on other pages they are left
    // alone.
    if (tool == m_removerTool) {
        if (m_toolPages->getCurPageIndex() == 3)
            if (auto* remover = dynamic_cast<Logic_11_Remover*>(tool->getLogic()))
                for (const auto& canvas : remover->canvases)
                    canvas->setTarget("content/makeup/brow/1.png");
    } else if (page == 9 || page == 10) {
        if (auto* painting = dynamic_cast<Logic_MakeUp*>(tool->getLogic()))
            painting->updateIndex(position);
        engine::log("(int)pageIndex.y=====>%d", position);
    } else if (page == 7 && position != 1 && position != 10) {
        if (auto* typed = dynamic_cast<Logic_10_Type*>(tool->getLogic()))
            typed->updateIndex(position <= 5 ? position : position - 5);
    } else if (page == 3 && store.getBoolForKey("isFirstBrowTip", true)) {
        // A key that was never stored reads as true, which means first use. It is set to false and
        // flushed before the hint appears, so the hint is not repeated after a restart.
        store.setBoolForKey("isFirstBrowTip", false);
        store.flush();
        showToolTip("content/makeup/brow_indicate.png", 1.2f, "brow_1");
    } else if (page == 4 && store.getBoolForKey("isFirstEyelashTip", true)) {
        store.setBoolForKey("isFirstEyelashTip", false);
        store.flush();
        showToolTip("content/makeup/eyelash_indicate.png", 1.4f, "eyelash_1");
    }
    removePrompt();
}

// Blinks a picture over the named bone. A missing model, bone or picture all end in a null tip, so
// one check covers the three cases.
void MakeUpScene::showToolTip(const std::string& image, float scale, const std::string& boneName) {
    engine::Bone* bone = m_model ? m_model->getBone(boneName) : nullptr;
    engine::Sprite* tip = bone ? engine::Sprite::create(image) : nullptr;
    if (!tip)
        return;
    tip->setName("tool_tips");
    tip->setScale(scale);
    // The position is in the armature's own space, which fits because the tip becomes a child of
    // the model.
    tip->setPosition(bone->getPositionInArmature());
    m_model->addChild(tip, TIP_Z);
    // Three blinks in one second, then the tip removes itself, so nobody has to keep track of it.
    tip->runAction(engine::Sequence::create(engine::Blink::create(1.0f, 3), engine::RemoveSelf::create()));
}

// Hides the item grid once the finger holding the tool moves over its panel, so that the panel
// does not cover the place being worked on.
void MakeUpScene::toolMove(Tool* tool) {
    if (!tool || !m_gridPanel || !tool->getCurrentTouch())
        return;
    const Vec2 finger = tool->getCurrentTouch()->getLocation();
    engine::Node* parent = m_gridPanel->getParent();
    const engine::Rect box = m_gridPanel->getBoundingBox();
    // The bounding box is in the parent's space but the finger in world space, so the corner is
    // converted. The size is taken over unchanged, which holds only while the parents are neither
    // scaled nor rotated.
    const Vec2 corner = parent ? parent->convertToWorldSpace(box.origin) : box.origin;
    if (engine::Rect(corner, box.size).containsPoint(finger))
        hideGrid();
}

// Brings the item grid back when a tool is let go. A grid view that is already visible ends the
// method, as do the remover and the pages listed below, which show no grid here.
void MakeUpScene::toolEnd(Tool* tool) {
    if (!tool || tool == m_removerTool || !m_toolPages || !m_gridView || !m_gridPanel)
        return;
    const long page = m_toolPages->getCurPageIndex();
    if (page == 1 || page == 6 || page == 7 || page == 9 || page == 10 || m_gridView->isVisible())
        return;
    // The category is set before the panel slides in, so the grid arrives with the items of the
    // tool that owns it.
    if (m_gridTool)
        changeGridDataSuitble(gridKeyOf(m_gridTool));
    else
        return; // nothing to show: no tool owns the grid
    m_gridPanel->setVisible(true);
    // Ends a slide still running on the panel, which would otherwise pull against the move to the
    // shown position.
    m_gridPanel->stopAllActions();
    m_gridPanel->runAction(engine::MoveTo::create(0.15f, m_panelShownPos));
    m_gridView->setVisible(true);
}

// ---- rewards -----------------------------------------------------------------------------------------

namespace {

// The pattern must contain exactly one %ld, matching the long argument. Results longer than 127
// characters are cut off.
std::string numbered(const char* pattern, long n) {
    char path[128];
    std::snprintf(path, sizeof path, pattern, n);
    return path;
}

} // namespace

std::string MakeUpScene::facePicture(int model) {
    return numbered("content/makeup/model/%ld.png", model);
}

std::string MakeUpScene::lashStripTarget(int style) {
    return numbered("makeup/eyelash/%ld/1.png", style);
}

// Pictures count from 1 but the mascara tools start at position 2, hence the minus one: position 2
// uses 1.png and position 9 uses 8.png.
std::string MakeUpScene::mascaraUsePicture(int position) {
    return numbered("makeup/eyelashs/eyelash/%ld.png", position - 1);
}

// Used both when the brush picture is set and when an item's pictures are listed, so that the two
// name the same path.
std::string MakeUpScene::blusherUsePicture(long index) {
    return numbered("makeup/blusher_brush%ld_s.png", index);
}

void MakeUpScene::toolPrecentCallback(Tool* tool, float fraction) {
    if (!tool)
        return;
    const bool rouge = tool->getToolTag() == ROUGE_TAG;
    if (fraction < PAY_AT && !(rouge && fraction >= ROUGE_PAYS_AT))
        return;
    // Counting is switched off before anything is paid, so further strokes with this tool do not
    // pay again. For rouge paid at 0.15 this also means the step at PAY_AT is normally not reached
    // later.
    tool->setPrecentEnable(false);
    if (m_currency)
        m_currency->addVirtualCoinWithAction(GameHelper::getInstance()->randomI(2, 3), tool->getReponsePos(),
                                             nullptr, false);
    if (fraction >= PAY_AT) {
        const Vec2 place = placeOf(tool);
        const int position = int(place.y);
        // Only the face tools of page 1 choose the face and its number; later pages keep both.
        if (int(place.x) == 1) {
            changeBoneSkin("h_model", facePicture(position));
            GameData::getInstance()->setModeId(position);
        }
        const engine::Size screen = gameFramework::SCREEN_SIZE;
        if (engine::ParticleSystem* light = engine::ParticleSystem::create("particle/change_light.plist")) {
            light->setPosition(gameFramework::CFVec2(screen.width * 0.5f, 550, false, false));
            addToUILayer(light, 101);
        }
    }
    toolPrecentAddVoice(tool);
}

void MakeUpScene::logicDone(engine::EventCustom* event) {
    // The cast is unchecked: whoever sends this event must pass a LogicData as its user data.
    auto* data = event ? static_cast<LogicData*>(event->getUserData()) : nullptr;
    Tool* tool = data ? data->tool : nullptr;
    const Vec2 place = placeOf(tool);
    // Page 6 chooses the lash style, with the position as its number. For other tools, or without
    // one, only the voice line at the end remains.
    if (tool && int(place.x) == 6 && m_toolPages) {
        const int style = int(place.y);
        // The progress switch doubles as the mark for not yet paid: the first finished use pays
        // and turns it off, while later ones still change the lashes.
        if (tool->getPrecentEnable()) {
            tool->setPrecentEnable(false);
            const engine::Size screen = gameFramework::SCREEN_SIZE;
            if (m_currency)
                m_currency->addVirtualCoinWithAction(GameHelper::getInstance()->randomI(2, 3),
                                                     Vec2(screen.width / 2, screen.height / 2), nullptr,
                                                     false);
        }
        if (engine::Sprite* use = tool->getUseSprite())
            use->setVisible(false);
        engine::Bone* bone = m_model ? m_model->getBone(tool->getToolBean()->boneName) : nullptr;
        if (auto* canvas = bone ? dynamic_cast<SmearBone*>(bone->getDisplayRenderNode()) : nullptr) {
            // The old strip is wiped before the new target is set and drawn, so that two styles do
            // not lie over each other.
            canvas->clearSelf();
            canvas->setTarget(lashStripTarget(style));
            canvas->drawSelf();
        }
        // The mascara tools at positions 2 to 9 of page 7 have to match the lashes just put on, so
        // each one's logic is given the new style. Empty places are skipped.
        for (int i = 2; i <= 9; ++i) {
            Tool* mascara = m_toolPages->getTool(7, i);
            if (!mascara)
                continue;
            if (auto* typed = dynamic_cast<Logic_10_Type*>(mascara->getLogic()))
                typed->setType(style);
            mascara->updateUseImg(mascaraUsePicture(i));
        }
    }
    // The empty key is among those itemClickAddVoice accepts, so a finished logic may speak
    // although no item was chosen.
    itemClickAddVoice("");
}

// ---- voices ------------------------------------------------------------------------------------------

void MakeUpScene::playRandomVoice(const std::vector<const char*>& lines) {
    // Twenty entries, the second half empty: an empty one holds the voice channel and plays nothing.
    const long pick = lrand48() % VOICE_TABLE_SIZE;
    // A pick past the end of the list becomes an empty line, for which a single space is passed on
    // below. Pick 13 from ten lines is such a case.
    const std::string line = size_t(pick) < lines.size() ? lines[size_t(pick)] : "";
    ZQAudioUtil::getInstance()->playModelEffect(line.empty() ? " " : "sounds/voice/" + line, VOICE_HOLD);
}

void MakeUpScene::preloadVoices() {
    for (const auto* lines : {&PROGRESS_VOICES, &ITEM_VOICES})
        for (const char* line : *lines)
            ZQAudioUtil::getInstance()->preloadEffect(("sounds/voice/" + std::string(line)).c_str());
}

void MakeUpScene::toolPrecentAddVoice(Tool*) {
    playRandomVoice(PROGRESS_VOICES);
}

// Only the listed keys can trigger a line; choosing a blusher, for example, stays silent.
void MakeUpScene::itemClickAddVoice(const std::string& key) {
    for (const char* known : {"earrings", "hair", "headwear", "necklace", "eye", ""})
        if (key == known) {
            playRandomVoice(ITEM_VOICES);
            return;
        }
}

// Looks for the tool among the seven places of page 9 and gives its logic the place number. True
// means that the tool was found there, even if its logic is of another type and nothing was
// updated; without pages the answer is false.
bool MakeUpScene::changeRougeIndex(Tool* tool) {
    for (int i = 1; m_toolPages && i <= 7; ++i)
        if (m_toolPages->getTool(9, i) == tool) {
            if (auto* painting = dynamic_cast<Logic_MakeUp*>(tool->getLogic()))
                painting->updateIndex(i);
            return true;
        }
    return false;
}

// The same search on page 10.
bool MakeUpScene::changeLipRougeIndex(Tool* tool) {
    for (int i = 1; m_toolPages && i <= 7; ++i)
        if (m_toolPages->getTool(10, i) == tool) {
            if (auto* painting = dynamic_cast<Logic_MakeUp*>(tool->getLogic()))
                painting->updateIndex(i);
            return true;
        }
    return false;
}
