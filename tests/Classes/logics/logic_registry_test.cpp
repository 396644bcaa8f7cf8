// Every registered operate logic: made by its own name as a type of its own, and able to run a whole
// stroke on the model through the tool manager, and every touch stage without tool, bean or target node.
#include "logic_fixture.h"

#include "Component/runtimeLibs/tool_core/Tool.h"

#include <set>
#include <typeinfo>

using namespace logics_test;

namespace {

std::vector<std::string> logicNames() {
    std::vector<std::string> names;
    for (const std::string& name : RuntimeFactory::getInstance()->getRegisteredNames()) {
        engine::RefPtr<OperateLogic> logic =
            RuntimeFactory::getInstance()->getRuntimeByName<OperateLogic>(name);
        if (logic)
            names.push_back(name);
    }
    return names;
}

/// What the tool table would give each logic; the rest work on one plain bone.
ToolBean beanFor(const std::string& logic, ToolBean b) {
    static const std::map<std::string, std::pair<std::string, std::string>> special = {
        {"LogicEyeMask_1", {"{eye_l,eye_r}", ""}},
        {"MyLogic_3", {"{nose,cheek}", ""}},
        {"Logic_11", {"{nose,cheek}", ""}},
        {"MyLogic_11", {"{nose}", ""}},
        {"Logic_Eraser", {"{nose,eye_l}", "logic_target.png"}},
        // Fewer target paths than bones: the bone without one is skipped.
        {"Logic_SmearBones", {"{nose,cheek}", "{logic_target.png}"}},
        {"Logic_SmearClippingBone", {"choc", "choc"}},
    };
    if (auto it = special.find(logic); it != special.end()) {
        b.boneName = it->second.first;
        b.targetPath = it->second.second;
    }
    if (logic.find("Logic_3") == 0 || logic.find("_ext") != std::string::npos || logic == "MyLogic_1" ||
        logic == "MyLogic_5") {
        b.boneName = "cheek";
        b.targetPath = "logic_bubble.png";
    }
    return b;
}

} // namespace

TEST(LogicRegistry, EveryLogicNameMakesAnObjectOfItsOwnClass) {
    const std::vector<std::string> names = logicNames();
    EXPECT_EQ(names.size(), 41u); // 40 logic classes and the base
    std::set<std::string> types;
    for (const std::string& name : names) {
        engine::RefPtr<OperateLogic> logic =
            RuntimeFactory::getInstance()->getRuntimeByName<OperateLogic>(name);
        const std::string type = typeid(*logic).name();
        EXPECT_EQ(type, std::to_string(name.size()) + name) << "the class of " << name;
        types.insert(type);
    }
    EXPECT_EQ(types.size(), names.size());
    // Lookup is by exact spelling: these two are unrelated classes.
    engine::RefPtr<OperateLogic> ext =
        RuntimeFactory::getInstance()->getRuntimeByName<OperateLogic>("Logic_5_Ext");
    engine::RefPtr<OperateLogic> low =
        RuntimeFactory::getInstance()->getRuntimeByName<OperateLogic>("Logic_5_ext");
    EXPECT_NE(typeid(*ext), typeid(*low));
    EXPECT_EQ(RuntimeFactory::getInstance()->getRuntimeByName<OperateLogic>("logic_1"), nullptr);
}

class LogicStrokeTest : public LogicFixture {};

TEST_F(LogicStrokeTest, EveryLogicRunsAStrokeOnTheModelAndClearsItsResults) {
    listen();
    const std::string picture = pictureFolder() + "logic_solid.png";
    for (const std::string& name : logicNames()) {
        SCOPED_TRACE(name);
        Tool* tool = Tool::create(picture, picture, picture);
        ASSERT_NE(tool, nullptr);
        tool->setName("LeftEyeMask");
        tool->setPosition({300, 820});
        tool->setDefaultState(manager->addDefaultEffect("none"));
        tool->setBeforeState(manager->addBeforeEffect("none"));
        tool->setUsingState(manager->addUsingEffect("none"));
        tool->setAfterState(manager->addAfterEffect("none"));
        tool->setClickState(manager->addClickEffect("none"));
        tool->setLogicCode(manager->addLogic(name));
        tool->setLogicData(beanFor(name, bean("nose")));
        content->addChild(tool, 60);
        manager->registerTool(tool);
        ASSERT_NE(tool->getLogic(), nullptr);

        // From the tool over the model: across the nose, the cheek and the eyes.
        driver->drag({300, 820}, {300, 150}, 8);
        driver->drag({300, 820}, {80, 150}, 8);
        driver->drag({300, 820}, {100, 400}, 8);
        driver->tap({300, 820});
        frame(30);
        tool->getLogic()->clearResults();
        driver->advance(0.6f);

        manager->unregisterTool(tool);
        tool->removeFromParent();
        frame();
    }
    // The strokes reached the logics: the relay and the erasing logics reported them.
    EXPECT_GE(events("logic_begin:nose"), 3);
    EXPECT_GE(events("logic_click:nose"), 1);
    EXPECT_GE(events("logic_done:cheek"), 3);
}

TEST_F(LogicStrokeTest, EveryLogicRunsWithoutToolBeanOrTargetNode) {
    listen();
    for (const std::string& name : logicNames()) {
        SCOPED_TRACE(name);
        engine::RefPtr<OperateLogic> logic =
            RuntimeFactory::getInstance()->getRuntimeByName<OperateLogic>(name);
        logic->setData(nullptr);
        logic->touchDown({80, 150});
        logic->touchMove({80, 150}, {300, 150});
        frame(3);
        logic->touchEnd({300, 150});
        logic->touchClick({300, 150});
        logic->clearResults();

        // A bean whose model is no armature, and one naming bones the model lacks.
        ToolBean noModel;
        noModel.boneName = "{a}";
        logic->setData(&noModel);
        logic->touchDown({80, 150});
        logic->touchMove({80, 150}, {300, 150});
        logic->touchEnd({300, 150});
        ToolBean missing = bean("{no_such_bone}");
        logic->setToolAndNode(nullptr, content);
        logic->setData(&missing);
        logic->touchDown({80, 150});
        logic->touchMove({80, 150}, {300, 150});
        frame(3);
        logic->touchEnd({300, 150});
        logic->clearResults();
        logic->setData(nullptr); // the beans go out of scope before the logic
        frame();
    }
    // Without a bean the events still come, with an empty name: once per poster of each.
    EXPECT_EQ(events("logic_done:"), 13); // the rinse-painting, foam, relay and erasing families
    EXPECT_EQ(events("logic_click:"), 1); // the relay
}
