// The eye-mask logic: a carried mask is laid on a free eye and given back by a tap on it; the eye
// measurement is shared while any instance lives and cleared, tap nodes included, with the last one.
#include "logic_fixture.h"

#include "Component/effect/MyLogic/EyeMaskLogic.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/bone.h"

using namespace logics_test;

class EyeMaskTest : public LogicFixture {
protected:
    Tool* addTool(const std::string& name) {
        const std::string picture = pictureFolder() + "logic_solid.png";
        Tool* tool = Tool::create(picture, picture, picture);
        tool->setName(name);
        tool->setPosition({300, 850});
        tool->setDefaultState(manager->addDefaultEffect("none"));
        tool->setBeforeState(manager->addBeforeEffect("none"));
        tool->setUsingState(manager->addUsingEffect("none"));
        tool->setAfterState(manager->addAfterEffect("none"));
        tool->setClickState(manager->addClickEffect("none"));
        tool->setLogicCode(manager->addLogic("LogicEyeMask_1"));
        tool->setLogicData(bean("{eye_l,eye_r}"));
        content->addChild(tool, 60);
        manager->registerTool(tool);
        return tool;
    }
    engine::Node* eye(const std::string& name) const { return model->getBone(name)->getDisplayRenderNode(); }
};

TEST_F(EyeMaskTest, CarriedMaskIsLaidOnAFreeEyeAndATapGivesItBackToItsTool) {
    listen();
    eye("eye_l")->setOpacity(0);
    eye("eye_r")->setOpacity(0);
    Tool* tool = addTool("LeftEyeMask");
    auto* logic = dynamic_cast<LogicEyeMask_1*>(tool->getLogic());
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(LogicEyeMask_1::_leftBoneName, "eye_l");
    EXPECT_EQ(LogicEyeMask_1::_rightBoneName, "eye_r");
    EXPECT_EQ(logic->isInRect({100, 400}), "eye_l");
    EXPECT_EQ(logic->isInRect({300, 420}), "eye_r");
    EXPECT_EQ(logic->isInRect({200, 400}), "no_rect");

    logic->touchMove({100, 400}, {110, 400});
    EXPECT_EQ(eye("eye_l")->getOpacity(), 255);
    EXPECT_EQ(eye("eye_l")->getName(), "LeftEyeMask");
    EXPECT_EQ(tool->getUseSprite()->getOpacity(), 0);
    EXPECT_EQ(LogicEyeMask_1::_leftTool, tool);
    EXPECT_EQ(events("logic_done:eye_l"), 1);
    logic->touchMove({300, 400}, {310, 400}); // the mask has left the tool: nothing more is laid
    EXPECT_EQ(eye("eye_r")->getOpacity(), 0);

    tool->setName("plate");
    driver->tap({100, 400});
    EXPECT_EQ(eye("eye_l")->getOpacity(), 0);
    EXPECT_EQ(tool->getName(), "LeftEyeMask");
    EXPECT_EQ(tool->getUseSprite()->getOpacity(), 255);
    EXPECT_EQ(events("logic_done:eye_l"), 2);
    driver->tap({100, 400}); // a free eye: nothing changes
    EXPECT_EQ(events("logic_done:eye_l"), 2);
}

TEST_F(EyeMaskTest, MeasurementLastsWhileAnyInstanceLivesAndGoesWithTheLast) {
    const size_t before = manager->getChildrenCount();
    Tool* first = addTool("LeftEyeMask");
    Tool* second = addTool("RightEyeMask");
    EXPECT_EQ(manager->getChildrenCount(), before + 2); // one tap node per eye, made once

    manager->unregisterTool(first);
    first->removeFromParent();
    frame();
    EXPECT_EQ(LogicEyeMask_1::_leftBoneName, "eye_l"); // the living instance still uses the names
    EXPECT_EQ(second->getLogic() ? dynamic_cast<LogicEyeMask_1*>(second->getLogic())->isInRect({100, 400})
                                 : "",
              "eye_l");

    manager->unregisterTool(second);
    second->removeFromParent();
    frame();
    EXPECT_TRUE(LogicEyeMask_1::_leftBoneName.empty());
    EXPECT_TRUE(LogicEyeMask_1::_rightBoneName.empty());
    EXPECT_EQ(LogicEyeMask_1::_leftTool, nullptr);
    EXPECT_EQ(manager->getChildrenCount(), before);
}
