#include "Component/runtimeLibs/tool_core/Effect.h"
#include "Component/runtimeLibs/tool_core/OperateLogic.h"
#include "Component/runtimeLibs/tool_core/RuntimeFactory.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "engine/audio/audio_engine.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "spies.h"
#include "tool_fixture.h"

#include <cstdlib>

using namespace tools_test;
using engine::Vec2;

namespace {

std::string particleFile() {
    return std::string(std::getenv("GAME_TEST_DATA")) + "/tools/spark.plist";
}

class RuntimeFactoryTest : public ToolFixture {};

TEST_F(RuntimeFactoryTest, NamesMakeNewObjectsOfTheirOwnClass) {
    RuntimeFactory* f = RuntimeFactory::getInstance();
    engine::Ref* a = f->getRuntimeByName("Using_3");
    engine::Ref* b = f->getRuntimeByName("Using_3");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(dynamic_cast<Effect*>(a), nullptr);
    EXPECT_EQ(f->getRuntimeByName("none"), nullptr);
    EXPECT_EQ(f->getRuntimeByName(""), nullptr);
    EXPECT_EQ(f->getRuntimeByName("using_3"), nullptr); // case-sensitive
    EXPECT_EQ(f->getRuntimeByName<OperateLogic>("Using_3"), nullptr);
    EXPECT_NE(f->getRuntimeByName<OperateLogic>("OperateLogic"), nullptr);

    driver->clearLog();
    f->getRuntimeByName<Effect>("Effect")->execute(nullptr, false);
    EXPECT_TRUE(logged("Effect execute!"));
}

TEST_F(RuntimeFactoryTest, TheFirstRegistrationOfANameWins) {
    RuntimeFactory* f = RuntimeFactory::getInstance();
    f->registRuntime<OperateLogic>("Default_1");
    EXPECT_NE(f->getRuntimeByName<Effect>("Default_1"), nullptr);
    EXPECT_EQ(f->getRuntimeByName<OperateLogic>("Default_1"), nullptr);
}

TEST_F(RuntimeFactoryTest, AllEffectNamesAreRegistered) {
    const char* names[] = {"Default_1",
                           "Default_2",
                           "Default_3",
                           "Default_4",
                           "DefaultShadow_1",
                           "DefaultShadow_3",
                           "DefaultShadow_4",
                           "DefaultShadow_6",
                           "DefaultShadow_7",
                           "DefaultNext",
                           "DefaultEyeMask_1",
                           "Default_Shower",
                           "Default_Oil",
                           "DefaultShadow_2",
                           "DefaultNext_Ext",
                           "DefaultLipGross",
                           "BeforeEffect_None",
                           "Before_1",
                           "Before_2",
                           "BeforeEffect_3",
                           "Before_3",
                           "Before_4",
                           "BeforeNext",
                           "Using_1",
                           "Using_2",
                           "Using_3",
                           "Using_4",
                           "Using_5",
                           "Using_6",
                           "Using_RotateNegative45",
                           "UsingShadow_3",
                           "UsingShadow_4",
                           "UsingShadow_5",
                           "UsingShadow_6",
                           "UsingShadow_7",
                           "UsingShadow_8",
                           "UsingShadow_9",
                           "UsingShadow_10",
                           "UsingShadow_11",
                           "UsingShadow_12",
                           "UsingShadow_13",
                           "UsingEyeMask_1",
                           "Using_Painting",
                           "Using_Blusher",
                           "UsingShadow_Stone",
                           "UsingShadow_Oil",
                           "UsingShadow_10_Ext",
                           "UsingShadow_6_Ext",
                           "UsingLipGross",
                           "UsingShadow_5_Lashes",
                           "Click_1",
                           "Click_2",
                           "Click_3",
                           "Click_4",
                           "ClickShadow_1",
                           "ClickShadow_2",
                           "ClickShadow_3",
                           "ClickEyeMask_1",
                           "Click_Shower",
                           "Click_Painting",
                           "Click_Oil",
                           "After_1",
                           "After_2",
                           "After_3",
                           "After_4",
                           "After_5",
                           "After_6",
                           "After_RotateNegative45",
                           "AfterShadow_1",
                           "AfterShadow_2",
                           "AfterShadow_4",
                           "AfterShadow_5",
                           "AfterNext",
                           "AfterEyeMask_1",
                           "After_Shower",
                           "After_Oil",
                           "AfterShadow_4_Ext",
                           "AfterShadow_delay"};
    EXPECT_EQ(std::size(names), 78u);
    for (const char* name : names)
        EXPECT_NE(RuntimeFactory::getInstance()->getRuntimeByName<Effect>(name), nullptr) << name;
}

// Every registered name, run through a whole life: effects on a tool in every stage and with and without
// a touch, logics through their four phases with a bean, a tool and a target node.
TEST_F(RuntimeFactoryTest, EveryRegisteredNameMakesAnObjectThatRuns) {
    RuntimeFactory* f = RuntimeFactory::getInstance();
    int effects = 0, logics = 0;
    for (const std::string& name : f->getRegisteredNames()) {
        engine::Ref* made = f->getRuntimeByName(name);
        ASSERT_NE(made, nullptr) << name;
        Tool* tool = addTool(Vec2(320, 480));
        if (auto* effect = dynamic_cast<Effect*>(made)) {
            ++effects;
            effect->execute(tool, false);
            driver->touchDown(0, Vec2(320, 480));
            f->getRuntimeByName<Effect>(name)->execute(tool, true);
            driver->touchUp(0, Vec2(320, 480));
            driver->advance(2.0f);
        } else {
            auto* logic = dynamic_cast<OperateLogic*>(made);
            ASSERT_NE(logic, nullptr) << name << " is neither an effect nor a logic";
            ++logics;
            logic->setToolAndNode(tool, content);
            logic->setData(tool->getToolBean());
            logic->touchDown(Vec2(320, 480));
            logic->touchMove(Vec2(320, 480), Vec2(330, 490));
            logic->touchEnd(Vec2(330, 490));
            logic->touchClick(Vec2(330, 490));
            logic->clearResults();
            driver->advance(0.5f);
        }
        ToolManager::getInstance()->exitActive();
        manager->unregisterTool(tool);
        content->removeChild(tool);
    }
    EXPECT_GE(effects, 78 + 1);
    EXPECT_GE(logics, 1);
}

class OperateLogicTest : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        tool = addTool(Vec2(320, 480));
        logic = tool->getLogic();
        ASSERT_NE(logic, nullptr);
        ZQAudioUtil::getInstance()->openAllAudio();
    }
    void TearDown() override {
        ZQAudioUtil::getInstance()->openAllAudio();
        ToolFixture::TearDown();
    }
    void setBean(const std::string& particle) {
        ToolBean bean;
        bean.particle = particle;
        bean.soundLoop = sound("loop.wav");
        bean.soundClick = sound("click.wav");
        tool->setLogicData(bean);
    }
    Tool* tool = nullptr;
    OperateLogic* logic = nullptr;
};

TEST_F(OperateLogicTest, TheLoopSoundPlaysWhileTheToolIsUsed) {
    setBean("");
    logic->touchDown(Vec2());
    EXPECT_NE(logic->getSoundId(), 0u);
    EXPECT_TRUE(driver->soundPlayed(sound("loop.wav")));
    logic->touchEnd(Vec2());
    EXPECT_EQ(logic->getSoundId(), 0u);
    driver->clearSounds();
    logic->touchClick(Vec2());
    EXPECT_TRUE(driver->soundPlayed(sound("click.wav")));
    EXPECT_FALSE(driver->soundPlayed(sound("loop.wav")));
}

TEST_F(OperateLogicTest, WithEffectsSwitchedOffTheSoundIdIsMinusOne) {
    setBean("");
    ZQAudioUtil::getInstance()->closeAllEffect();
    logic->touchDown(Vec2());
    EXPECT_EQ(logic->getSoundId(), ZQAudioUtil::NO_EFFECT);
    logic->touchDown(Vec2()); // stops id -1 first, then plays (switched off: -1 again)
    EXPECT_EQ(logic->getSoundId(), ZQAudioUtil::NO_EFFECT);
    EXPECT_FALSE(driver->soundPlayed(sound("loop.wav")));
}

TEST_F(OperateLogicTest, TheParticleFollowsTheActionPointOnlyWhileUsed) {
    setBean(particleFile());
    engine::ParticleSystem* first = logic->getParticle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), content);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->getPosition(), Vec2(-100, -100));
    logic->touchDown(Vec2());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->getPosition(), tool->getActionPos());
    logic->touchEnd(Vec2());
    EXPECT_EQ(first->getPosition(), Vec2(-100, -100));

    engine::RefPtr<engine::ParticleSystem> old(first);
    setBean(particleFile()); // a new file replaces the system
    EXPECT_NE(logic->getParticle(), first);
    EXPECT_EQ(old->getParent(), nullptr);
    engine::ParticleSystem* second = logic->getParticle();
    setBean(""); // an empty one keeps it
    EXPECT_EQ(logic->getParticle(), second);
}

TEST_F(OperateLogicTest, AParticleWithoutATargetNodeIsSkipped) {
    OperateLogic* loose = OperateLogic::createRuntime();
    ToolBean bean;
    bean.particle = particleFile();
    loose->setData(&bean);
    EXPECT_EQ(loose->getParticle(), nullptr);
    loose->touchDown(Vec2()); // no tool, no particle: only the sound
    loose->touchEnd(Vec2());
}

TEST_F(OperateLogicTest, ResultsHoldEachNodeOnce) {
    engine::Node* node = engine::Node::create();
    logic->addResult(node);
    logic->addResult(node);
    logic->addResult(nullptr);
    EXPECT_EQ(logic->getLogicResults().size(), 1u);
}

} // namespace
