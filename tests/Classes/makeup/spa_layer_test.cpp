// The spa's base layer on a small subclass that uses the make-up face as its model: showing, hiding and
// fading bone displays, the logic events heard while off screen, and the clearing of the page left.
#include "makeup_fixture.h"

#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/smearnode/SmearBone.h"
#include "depends/module/makeup/SpaLayer.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/image.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/skeleton/bone.h"

namespace makeup_test {
namespace {

// The smallest spa layer the tests can work with: it fills in the base's model hooks and counts
// the finished-logic events it hears.
class FaceSpa : public SpaLayer {
public:
    // Returns null when init fails. The layer is deleted by hand in that case because it has not
    // yet been given to the autorelease pool.
    static FaceSpa* create() {
        auto* layer = new FaceSpa();
        if (layer->initWithNoFile()) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    void initModel() override {
        // The file has to be registered before the armature is created by name, as the name is
        // looked up in the loaded data. A failed creation leaves m_model null, which SetUp checks.
        engine::ArmatureDataManager::getInstance().addArmatureFileInfo(MakeUpScene::MODEL_FILE);
        m_model = engine::Armature::create("make up");
        if (m_model)
            addToContentLayer(m_model);
    }
    // Only these two bones get a picture here. The tests rely on blusher_1 staying without a
    // display.
    void replaceModel() override {
        changeBoneSkin("h_model", "content/makeup/model/1.png");
        changeBoneSkin("brow_1", "content/makeup/h_brow.png");
    }
    void preHideModel() override { hideBone("brow_1"); }
    void logicDone(engine::EventCustom*) override { ++doneEvents; }
    engine::Armature* model() const { return m_model; }
    int doneEvents = 0;
};

class SpaLayerTest : public MakeUpFixture {
protected:
    void SetUp() override {
        // The base comes first: loading the model needs its driver and resource paths.
        MakeUpFixture::SetUp();
        spa = FaceSpa::create();
        ASSERT_NE(spa, nullptr);
        ASSERT_NE(spa->model(), nullptr);
    }
    // The layer is autoreleased and has no parent, so this reference is what keeps it alive from
    // frame to frame.
    engine::RefPtr<FaceSpa> spa;
};

TEST_F(SpaLayerTest, ShownMeansADisplayThatIsNotTransparent) {
    // A name the model does not know counts as shown, while a known bone without a display counts
    // as hidden.
    EXPECT_TRUE(spa->isBoneShow("no such bone"));
    EXPECT_TRUE(spa->isBoneShow("h_model"));
    EXPECT_FALSE(spa->isBoneShow("brow_1")) << "hidden at the start";
    EXPECT_FALSE(spa->isBoneShow("blusher_1")) << "a bone without a display";
    spa->showBone("brow_1");
    EXPECT_TRUE(spa->isBoneShow("brow_1"));
    spa->fadeBoneSkinOut("h_model", 1.0f);
    driver->advance(0.5f);
    EXPECT_TRUE(spa->isBoneShow("h_model")) << "half-way through a fade it still counts as shown";
    // 0.5 and 0.7 seconds make 1.2, past the end of the one-second fade; until it is fully
    // transparent the bone counts as shown.
    driver->advance(0.7f);
    EXPECT_FALSE(spa->isBoneShow("h_model"));
    spa->fadeBoneSkinIn("h_model", 0.3f);
    driver->advance(0.5f);
    EXPECT_TRUE(spa->isBoneShow("h_model"));
}

TEST_F(SpaLayerTest, AbsentBonesAndDisplaysChangeNothing) {
    spa->hideBone("no such bone");
    spa->showBone("blusher_1");
    spa->fadeBoneSkinOut("blusher_1", 0.2f);
    spa->fadeBoneSkinIn("no such bone", 0.2f);
    driver->advance(0.3f);
    EXPECT_FALSE(spa->isBoneShow("blusher_1"));
}

TEST_F(SpaLayerTest, FadingOutAPaintedCanvasClearsItAndFadingInLeavesItAlone) {
    engine::Bone* bone = spa->model()->getBone("blusher_1");
    SmearBone* canvas =
        SmearBone::createWithBone(bone, "content/makeup/blusher/1.png", "content/brush/soft_brush_64.png");
    ASSERT_NE(canvas, nullptr);
    // Fills the canvas first, so that the zero counted after the fade proves a clearing.
    canvas->drawSelf();
    driver->step();
    ASSERT_TRUE(spa->isBoneShow("blusher_1"));
    spa->fadeBoneSkinOut("blusher_1", 0.3f);
    driver->advance(0.5f);
    auto painted = [canvas] {
        // newImage hands over a new object and adopt takes that reference without adding one. A
        // null image ends the loop at once and counts as 0.
        engine::RefPtr<engine::Image> image = engine::adopt(canvas->newImage());
        long count = 0;
        for (int i = 0; image && i < image->getWidth() * image->getHeight(); ++i)
            count += image->getData()[size_t(i) * 4 + 3] > 0;
        return count;
    };
    EXPECT_EQ(painted(), 0);
    spa->fadeBoneSkinIn("blusher_1", 0.3f);
    driver->advance(0.5f);
    EXPECT_EQ(painted(), 0) << "fading a cleared canvas in shows nothing";
}

TEST_F(SpaLayerTest, LogicEventsReachTheLayerWhileItIsOffScreen) {
    LogicData data;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ToolEvents::LOGIC_DONE, &data);
    // The layer was never added to a scene, so its listener cannot depend on entering one.
    EXPECT_EQ(spa->doneEvents, 1);
    // Drops the test's reference; the second event then must not reach the destroyed layer, and a
    // crash would be the only sign that it did.
    spa.reset();
    driver->step(2);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ToolEvents::LOGIC_DONE, &data);
}

} // namespace
} // namespace makeup_test
