/*
 * Fills a tray from a tool table. loadTools makes the tray first, then walks the rows: createTool
 * builds a tool with its points, effect states and extra values, and loadTools puts it on its
 * page, gives it its bean and registers it. Registration comes late because the default effect
 * runs there and needs the finished tool. The toolAdded hook comes last and so sees a complete
 * tool.
 */
#include "Component/runtimeLibs/tool_core/ToolTableLoader.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "depends/component/data/CSVParse.h"
#include "engine/core/log.h"

#include <cstdlib>

std::vector<std::string> ToolTableLoader::extraColumns(const CSVParse& table) {
    std::vector<std::string> names;
    // Columns count from 0, so column 20 is the 21st header cell. Only an empty cell ends the
    // loop: with "a", "" and "b" in columns 20 to 22, the result is just "a".
    for (unsigned col = FIXED_COLUMNS;; ++col) {
        std::string name = table.getData(0, col);
        if (name.empty())
            break;
        names.push_back(name);
    }
    return names;
}

Tool* ToolTableLoader::createTool(const CSVParse& table, unsigned row,
                                  const std::vector<std::string>& extras) {
    // Fixed columns are looked up by header name, so their order among the first 20 is free. Their
    // number is not, because the extra columns are found by position.
    auto cell = [&table, row](const char* column) { return std::string(table.getDatas(row, column)); };
    Tool* tool = Tool::create(cell("defaultImg"), cell("selectImg"), cell("useImg"));
    if (!tool)
        return nullptr;
    tool->setToolTag(cell("tag"));
    tool->setDragPoint(engine::pointFromString(cell("dragPoint")));
    tool->setResponsePoint(engine::pointFromString(cell("responsePoint")));
    tool->setActionPoint(engine::pointFromString(cell("actionPoint")));

    ToolManager* manager = ToolManager::getInstance();
    // The manager turns each effect name into the value the tool keeps for that stage, so this
    // must be done before the tool is registered.
    tool->setDefaultState(manager->addDefaultEffect(cell("defaultEffect")));
    tool->setBeforeState(manager->addBeforeEffect(cell("beforeEffect")));
    tool->setUsingState(manager->addUsingEffect(cell("usingEffect")));
    tool->setAfterState(manager->addAfterEffect(cell("afterEffect")));
    tool->setClickState(manager->addClickEffect(cell("clickEffect")));
    tool->setLogicCode(manager->addLogic(cell("logic")));
    for (const std::string& column : extras)
        tool->insertConfigData(column, table.getDatas(row, column));
    return tool;
}

ToolPageControl* ToolTableLoader::loadTools(const std::string& path, float trayHeight, float marginBottom,
                                            const Hooks& hooks, long* currentPage) {
    ToolPageControl* tray = ToolPageControl::create(trayHeight);
    if (!tray) {
        engine::log("ToolTableLoader::loadTools() cannot make the tray for %s", path.c_str());
        return nullptr;
    }
    tray->setMarginBottom(marginBottom);
    tray->setPageChaneCallback(hooks.pageChanged);

    CSVParse* table = CSVParse::create(path, false);
    if (!table) {
        engine::log("ToolTableLoader::loadTools() cannot read %s", path.c_str());
    } else {
        std::vector<std::string> extras = extraColumns(*table);
        // Row 0 is the header, so a table of four rows gives at most three tools.
        for (unsigned row = 1; row < table->getRows(); ++row) {
            Tool* tool = createTool(*table, row, extras);
            if (!tool) {
                engine::log("ToolTableLoader::loadTools() %s row %u has no usable defaultImg; skipped",
                            path.c_str(), row);
                continue;
            }
            // The table counts pages from 1 and addTool from 0: "3" becomes index 2.
            tray->addTool(tool, std::atoi(table->getDatas(row, "page")) - 1);
            // A fresh bean for each row keeps one tool's values from leaking into the next; only
            // the model is shared.
            ToolBean bean;
            bean.model = hooks.model;
            bean.boneName = table->getDatas(row, "boneName");
            bean.brushPath = table->getDatas(row, "brushPath");
            bean.targetPath = table->getDatas(row, "targetPath");
            bean.particle = table->getDatas(row, "particle");
            bean.soundLoop = table->getDatas(row, "soundLoop");
            bean.soundClick = table->getDatas(row, "soundClick");
            tool->setLogicData(bean);
            ToolManager::getInstance()->registerTool(tool);
            if (hooks.toolAdded)
                hooks.toolAdded(tool);
        }
    }
    // Read after the loop, so it reflects the tray as filled; after an unreadable table it is the
    // index of the empty tray.
    if (currentPage)
        *currentPage = tray->getCurPageIndex();
    return tray;
}
