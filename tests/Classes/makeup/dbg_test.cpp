/*
 * Walks the make-up scene to its fifth tool page and prints the state of one painting tool before,
 * during and after a stroke over an eye-shadow bone. The test body holds no expectations, so its
 * result is the printed text. The order matters: the page must be turned before the tool is
 * touched, and the trial touch is released before the real pick-up.
 */
#include "makeup_fixture.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/PaintingLogics.h"
#include "Component/smearnode/SmearBone.h"
#include "engine/scene/sprite.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
namespace makeup_test {
TEST_F(MakeUpFixture, Dbg) {
    startScene();
    for (int i = 0; i < 4; ++i) nextPage();
    Tool* t = scene->getToolPages()->getTool(5, 1);
    // Gives null when the tool's logic is not a Logic_10, which the next print allows for.
    auto* l = dynamic_cast<Logic_10*>(t->getLogic());
    printf("logic %p canvas %p target %s\n", (void*)l, l ? (void*)l->m_pSmearBone : nullptr, l ? l->m_sDaubTargetPath.c_str() : "");
    engine::Bone* b = scene->getModel()->getBone("eye_shadow_1");
    printf("display %p\n", (void*)b->getDisplayRenderNode());
    // The bone's position is in armature space; touches need world space.
    engine::Vec2 lid = scene->getModel()->convertToWorldSpace(b->getPositionInArmature());
    printf("lid %.0f %.0f\n", lid.x, lid.y);
    auto c = toolCentre(t);
    printf("centre %.0f %.0f p1 %.0f p5 %.0f\n", c.x, c.y, scene->getToolPages()->getPages()[0]->getPositionX(), scene->getToolPages()->getPages()[4]->getPositionX()); { Tool* f = scene->getToolPages()->getTool(1,2); printf("f2 node %.0f normal %.0f vis %d %d %d\n", f->getPositionX(), f->convertToWorldSpace(engine::Vec2()).x, f->getNormalSprite()->isVisible(), f->getSelectSprite()->isVisible(), f->getUseSprite()->isVisible()); }
    // The touch is held for one frame so that the current tool is read mid-press.
    driver->touchDown(0, c); driver->step();
    { Tool* cur = ToolManager::getInstance()->getCurrentTool(); auto pl = scene->getToolPages()->getPageIndexByTool(cur); printf("current %s page %.0f pos %.0f world %.0f\n", cur ? cur->getToolTag().c_str() : "-", pl.x, pl.y, cur ? cur->convertToWorldSpace(engine::Vec2()).x : 0.f); }
    driver->touchUp(0, c); driver->advance(0.5f);
    pickUp(t, lid);
    printf("resp %.0f %.0f finger %.0f %.0f inuse %d\n", t->getReponsePos().x, t->getReponsePos().y, finger.x, finger.y, 0);
    // Five stops, 10 points apart: from the lid itself (i = 0) to 40 points right of it (i = 4).
    for (int i = 0; i < 5; ++i) moveResponseTo(t, lid + engine::Vec2(i * 10, 0));
    printf("resp %.0f %.0f count %d\n", t->getReponsePos().x, t->getReponsePos().y, t->getPrecentCount());
    release();
}
}
