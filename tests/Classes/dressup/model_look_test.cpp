// A model number means one look on every screen that shows the girl: the face that a face tool of the
// make-up table's first page puts on her (and whose number it stores) has the skin of the girl in the
// dress-up room and at the airport, her hair is the one she had at the table, and the spa, which comes
// before any choice, shows the skin of the default model. Each rig's skin is read from the drawn frame: the
// pixels of the lower face (and for the body rig the forearm) are matched against the palette's skin tones,
// and the tone that most of them belong to is that rig's skin.
#include "dress_fixture.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/CFLayer.h"
#include "depends/component/data/GameData.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_attachment.h"
#include "engine/skeleton/skeleton_bone.h"
#include "engine/skeleton/slot.h"
#include "scenes/airport/AirPortScene.h"
#include "scenes/airport/ChooseLayer.h"
#include "scenes/airport/PraiseSprite.h"
#include "scenes/dressup/DressUpScene.h"
#include "scenes/makeup/MakeUpScene.h"
#include "scenes/spa/SpaScene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace dressup_test {
namespace {

struct Rgb {
    float r, g, b;
};

Rgb parseColour(std::string hex) {
    if (hex.size() == 4) // #rgb
        hex = {'#', hex[1], hex[1], hex[2], hex[2], hex[3], hex[3]};
    const long v = std::strtol(hex.c_str() + 1, nullptr, 16);
    return {float((v >> 16) & 0xff), float((v >> 8) & 0xff), float(v & 0xff)};
}

float distanceToSegment(const Rgb& p, const Rgb& a, const Rgb& b) {
    const float dx = b.r - a.r, dy = b.g - a.g, dz = b.b - a.b;
    const float length2 = dx * dx + dy * dy + dz * dz;
    float t = length2 > 0 ? ((p.r - a.r) * dx + (p.g - a.g) * dy + (p.b - a.b) * dz) / length2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.r + t * dx - p.r, ey = a.g + t * dy - p.g, ez = a.b + t * dz - p.b;
    return std::sqrt(ex * ex + ey * ey + ez * ez);
}

/// A family of tones of the palette, each its light, mid and shade (or dark) colour: the skins "skin",
/// "skin_tan", ..., or the hair colours "hair_brown", "hair_blonde", ... Pictures shade with gradients
/// between a tone's own colours, so a pixel of a tone lies on the path from its light colour through the
/// mid one to the shade.
class Tones {
public:
    explicit Tones(const std::string& prefix) {
        std::ifstream in(std::string(std::getenv("GAME_SOURCE_DIR")) + "/assets/palette.json");
        const nlohmann::json palette = nlohmann::json::parse(in, nullptr, false);
        if (palette.is_discarded())
            return;
        for (const auto& [name, value] : palette["colours"].items()) {
            if (name.rfind(prefix, 0) != 0)
                continue;
            std::string tone = name;
            int slot = 1;
            for (const auto& [suffix, place] :
                 {std::pair{"_light", 0}, std::pair{"_shade", 2}, std::pair{"_dark", 2}})
                if (tone.size() > std::strlen(suffix) &&
                    tone.compare(tone.size() - std::strlen(suffix), std::string::npos, suffix) == 0) {
                    tone.erase(tone.size() - std::strlen(suffix));
                    slot = place;
                }
            _tones[tone].resize(3);
            _tones[tone][slot] = parseColour(value.get<std::string>());
        }
    }
    size_t size() const { return _tones.size(); }

    /// The tone a pixel belongs to, "" for none (another family, cloth, lips, outline, background).
    std::string toneOf(Color4B pixel) const {
        constexpr float NEAR = 9.0f; // anti-aliasing and gradient dithering stay within this
        const Rgb p{float(pixel.r), float(pixel.g), float(pixel.b)};
        std::string best;
        float bestDistance = NEAR;
        for (const auto& [tone, colours] : _tones) {
            const float d = std::min(distanceToSegment(p, colours[0], colours[1]),
                                     distanceToSegment(p, colours[1], colours[2]));
            if (d < bestDistance) {
                bestDistance = d;
                best = tone;
            }
        }
        return best;
    }

private:
    std::map<std::string, std::vector<Rgb>> _tones;
};

/// A rectangle of a picture in fractions of its width and its height from the top left.
struct Area {
    float left, top, right, bottom;
};

// The lower face below the eyes and between the cheeks' blush, in the close-up face's picture (its box in
// the close-up space) and in the body rig's head picture; the body rig's forearm.
constexpr Area CLOSE_UP_LOWER_FACE{0.34f, 0.40f, 0.66f, 0.58f};
constexpr Area HEAD_LOWER_FACE{0.36f, 0.82f, 0.64f, 0.95f};
constexpr Area FOREARM{0.3f, 0.3f, 0.7f, 0.7f};
// The crown above the fringe, in the front hair's picture (the same picture at the table and on the body).
constexpr Area CROWN{0.35f, 0.06f, 0.65f, 0.16f};

class ModelLookTest : public DressFixture {
public:
    /// The first page of the make-up tray holds one face tool per model number.
    static constexpr int FACE_TOOLS = 3;

protected:
    /// The tone that most of the sampled pixels belong to, or "" when fewer than a third belong to any.
    std::string majorityTone(const std::vector<Vec2>& points, const Tones& family) {
        driver->capture();
        std::map<std::string, int> counts;
        for (const Vec2& p : points)
            ++counts[family.toneOf(driver->pixelAtDesign(p))];
        std::string best;
        int most = int(points.size()) / 3;
        for (const auto& [tone, count] : counts)
            if (!tone.empty() && count > most) {
                most = count;
                best = tone;
            }
        return best;
    }
    /// Points every 2 design units over an area of a bone's picture (displays are centred on the bone).
    static std::vector<Vec2> pointsOfBone(Armature* model, const char* boneName, const Area& area) {
        std::vector<Vec2> points;
        Bone* bone = model ? model->getBone(boneName) : nullptr;
        Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
        if (!display)
            return points;
        const Size size = display->getContentSize();
        const Vec2 centre = bone->getPositionInArmature();
        for (float y = area.top * size.height; y <= area.bottom * size.height; y += 2)
            for (float x = area.left * size.width; x <= area.right * size.width; x += 2)
                points.push_back(
                    model->convertToWorldSpace(centre + Vec2(x - size.width / 2, size.height / 2 - y)));
        return points;
    }
    /// The same over a slot's picture of the body rig, posed as set up.
    static std::vector<Vec2> pointsOfSlot(SkeletonAnimation* girl, const char* slotName, const Area& area) {
        std::vector<Vec2> points;
        Slot* slot = girl ? girl->findSlot(slotName) : nullptr;
        Attachment* picture = slot ? slot->getAttachment() : nullptr;
        if (!picture)
            return points;
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const Vec2& local : picture->getLocalVertices()) {
            minX = std::min(minX, local.x);
            minY = std::min(minY, local.y);
            maxX = std::max(maxX, local.x);
            maxY = std::max(maxY, local.y);
        }
        const float w = maxX - minX, h = maxY - minY;
        for (float fy = area.top; fy <= area.bottom; fy += 2 / h)
            for (float fx = area.left; fx <= area.right; fx += 2 / w)
                points.push_back(girl->convertToWorldSpace(
                    slot->getBone()->localToWorld(Vec2(minX + fx * w, maxY - fy * h))));
        return points;
    }
    /// The girl still in her set-up pose with the screen's controls hidden, so that only she is sampled.
    void holdStill(SkeletonAnimation* girl, CFLayer* screen) {
        girl->clearTracks();
        girl->setBonesToSetupPose();
        screen->getUILayer()->setVisible(false);
        driver->step(2);
    }
    /// The skin of the body rig's face and forearm, "face/forearm".
    std::string bodySkin(SkeletonAnimation* girl) {
        return majorityTone(pointsOfSlot(girl, "head", HEAD_LOWER_FACE), skins) + "/" +
               majorityTone(pointsOfSlot(girl, "arm_lower_l", FOREARM), skins);
    }

    /// The make-up table after face tool `model` of the first page has covered enough: the skin of her
    /// face and the hair she starts with, which no model number changes. Each face tool chooses the model
    /// of its position.
    void tableLook(int model, std::string& skin, std::string& hair) {
        GameData::getInstance()->setModeId(1);
        engine::Scene* scene = MakeUpScene::createScene();
        if (Director::getInstance()->getRunningScene())
            enter(scene);
        else
            start(scene);
        auto* table = testing_support::runningLayerOf<MakeUpScene>();
        ASSERT_NE(table, nullptr);
        Tool* faceTool = table->getToolPages()->getTool(1, model);
        ASSERT_NE(faceTool, nullptr) << "face tool " << model;
        table->toolPrecentCallback(faceTool, 0.35f);
        driver->advance(1.0f);
        ASSERT_EQ(GameData::getInstance()->getModeId(), model);
        shoot("look_makeup_model" + std::to_string(model));
        table->getUILayer()->setVisible(false);
        driver->step(2);
        skin = majorityTone(pointsOfBone(table->getModel(), "h_model", CLOSE_UP_LOWER_FACE), skins);
        hair = majorityTone(pointsOfBone(table->getModel(), "hair_1", CROWN), hairs);
        ASSERT_NE(skin, "") << "model " << model;
        ASSERT_NE(hair, "") << "model " << model;
    }

    Tones skins{"skin"}, hairs{"hair_"};
};

TEST_F(ModelLookTest, PaletteNamesSkinTones) {
    EXPECT_GE(skins.size(), 3u);
    EXPECT_EQ(skins.toneOf(Color4B(0xf6, 0xc3, 0xa4, 255)), "skin");
    EXPECT_EQ(skins.toneOf(Color4B(0xb9, 0x78, 0x4f, 255)), "skin_brown");
    EXPECT_EQ(skins.toneOf(Color4B(0x8a, 0x52, 0x34, 255)), ""); // brown hair is no skin
    EXPECT_EQ(hairs.toneOf(Color4B(0x8a, 0x52, 0x34, 255)), "hair_brown");
    EXPECT_EQ(hairs.toneOf(Color4B(0xf4, 0xc8, 0x6a, 255)), "hair_blonde");
}

TEST_F(ModelLookTest, TheSpaShowsTheDefaultModel) {
    start(SpaScene::createScene());
    auto* spa = testing_support::runningLayerOf<SpaScene>();
    ASSERT_NE(spa, nullptr);
    shoot("look_spa");
    // The spa's girl starts with a dull veil, spots and messy hair; her skin is read from her face alone.
    for (const auto& [name, bone] : spa->getModel()->getBoneDic())
        if (name != "body")
            spa->hideBone(name);
    spa->getUILayer()->setVisible(false);
    driver->step(2);
    const std::string spaSkin =
        majorityTone(pointsOfBone(spa->getModel(), "body", CLOSE_UP_LOWER_FACE), skins);
    EXPECT_NE(spaSkin, "");
    std::string skin, hair;
    ASSERT_NO_FATAL_FAILURE(tableLook(1, skin, hair));
    EXPECT_EQ(spaSkin, skin);
}

TEST_F(ModelLookTest, EveryModelIsALookOfItsOwn) {
    std::vector<std::string> tableSkins;
    for (int model = 1; model <= FACE_TOOLS; ++model) {
        std::string skin, hair;
        ASSERT_NO_FATAL_FAILURE(tableLook(model, skin, hair));
        tableSkins.push_back(skin);
    }
    auto* table = testing_support::runningLayerOf<MakeUpScene>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getToolPages()->getTool(1, FACE_TOOLS + 1), nullptr) << "a face tool more than models";
    std::vector<std::string> distinct = tableSkins;
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
}

class ModelLookOfEachModelTest : public ModelLookTest, public ::testing::WithParamInterface<int> {};

TEST_P(ModelLookOfEachModelTest, TheRoomAndTheAirportShowTheLookOfTheTable) {
    const int model = GetParam();
    std::string tableSkin, tableHair;
    ASSERT_NO_FATAL_FAILURE(tableLook(model, tableSkin, tableHair));

    enter(DressUpScene::createScene());
    auto* room = testing_support::runningLayerOf<DressUpScene>();
    ASSERT_NE(room, nullptr);
    shoot("look_dress_model" + std::to_string(model));
    holdStill(room->getSpineModel(), room);
    EXPECT_EQ(bodySkin(room->getSpineModel()), tableSkin + "/" + tableSkin) << "dress-up room";
    EXPECT_EQ(majorityTone(pointsOfSlot(room->getSpineModel(), "hair_1", CROWN), hairs), tableHair)
        << "dress-up room";

    enter(AirPortScene::createScene());
    driver->advance(1.5f);
    SettingsStore::getInstance().setBoolForKey(AirPortScene::FIRST_BUBBLE_KEY, false);
    setCoins(10);
    ASSERT_NO_FATAL_FAILURE(tapGo(3));
    driver->advance(2.5f);
    auto* airport = testing_support::runningLayerOf<AirPortScene>();
    ASSERT_NE(airport, nullptr);
    shoot("look_airport_model" + std::to_string(model));
    // The praise bubbles float up at random places over the couple: no new ones, and the old ones hidden.
    airport->unscheduleAllCallbacks();
    for (PraiseSprite* bubble : testing_support::nodesOfType<PraiseSprite>(airport))
        bubble->setVisible(false);
    holdStill(airport->getGirlModel(), airport);
    EXPECT_EQ(bodySkin(airport->getGirlModel()), tableSkin + "/" + tableSkin) << "airport";
    EXPECT_EQ(majorityTone(pointsOfSlot(airport->getGirlModel(), "hair_1", CROWN), hairs), tableHair)
        << "airport";
}

INSTANTIATE_TEST_SUITE_P(FaceTools, ModelLookOfEachModelTest,
                         ::testing::Range(1, ModelLookTest::FACE_TOOLS + 1));

} // namespace
} // namespace dressup_test
