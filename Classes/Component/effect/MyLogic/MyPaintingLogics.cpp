/*
 * Adjusts the inherited painting logics at a few points: where the picture to reveal is found, how
 * a picked colour is applied, and what happens when the finger lifts. The path builders only
 * compose a file name from the current index.
 */
#include "Component/effect/MyLogic/MyPaintingLogics.h"

#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/smearnode/SmearBone.h"
#include "engine/core/log.h"

#include <cstdio>

namespace {
const char* const CHOCOLATE_PURE_FOLDER = "content/chocolate/chocolate_pure";
} // namespace

MyLogic_4::~MyLogic_4() = default;

MyLogic_4_s::~MyLogic_4_s() = default;

void MyLogic_4_s::updateIndex(int index) {
    applyIndex(index, true);
}

MyLogic_4_s_alpha::~MyLogic_4_s_alpha() = default;

void MyLogic_4_s_alpha::updateIndex(int index) {
    applyIndex(index, true);
}

Logic_10_Type::~Logic_10_Type() = default;

std::string Logic_10_Type::targetPathFor(long index) const {
    // With targetPath "lip", style 2 and index 3 this gives "makeup/lip/2/3.png". A result over
    // 511 characters is cut, not overrun.
    char path[512];
    std::snprintf(path, sizeof path, "makeup/%s/%d/%ld.png", data ? data->targetPath.c_str() : "", m_type,
                  index);
    return path;
}

MyLogic_6::~MyLogic_6() = default;

void MyLogic_6::dataRefresh() {
    // Set before the base refresh, because targetPathFor puts this folder in front of every index.
    m_sDaubRootPath = CHOCOLATE_PURE_FOLDER;
    engine::log("Mylogic_6=======>m_index%ld", m_index);
    Logic_10::dataRefresh();
    engine::log("tagetPath======> %s", m_sDaubTargetPath.c_str());
}

std::string MyLogic_6::targetPathFor(long index) const {
    char path[512];
    std::snprintf(path, sizeof path, "%s/%ld.png", m_sDaubRootPath.c_str(), index);
    return path;
}

MyLogic_11::~MyLogic_11() = default;

void MyLogic_11::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    if (data)
        for (auto& canvas : canvases)
            canvas->setPaint(data->brushPath, SmearNode::ERASE);
    // Posted even without data, then with an empty bone name and the brushes left alone.
    postLogicEvent(ToolEvents::LOGIC_DONE, data ? data->boneName : "");
}

MyLogic_e1::~MyLogic_e1() = default;

void MyLogic_e1::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    clearResults();
}

void MyLogic_e1::clearResults() {
    Logic_1::clearResults();
}
