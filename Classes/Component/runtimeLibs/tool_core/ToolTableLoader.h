#pragma once
/// Builds the tools of one tray from a tool table: row 0 names the columns, every further row is one tool
/// with 20 fixed columns (pictures, page, five stage effects, logic, particle, bone, sounds, three points,
/// target and brush) and, from the 21st header cell up to the first empty one, extra columns that the
/// tool keeps by name. The make-up, spa and chocolate layers load their tables through it.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class CSVParse;
class Tool;
class ToolPageControl;

class ToolTableLoader {
public:
    struct Hooks {
        /// The scene's model armature, given to every tool's bean; not owned.
        engine::Node* model = nullptr;
        /// The tray's page-change callback (pages from 1).
        std::function<void(long)> pageChanged;
        /// Called with every tool after it is registered with the tool manager.
        std::function<void(Tool*)> toolAdded;
    };
    static constexpr int FIXED_COLUMNS = 20;

    /// A new tray (of the given height and bottom margin) holding one tool per usable row; an unreadable
    /// table gives an empty tray. A row without a default picture is logged and skipped. currentPage, when
    /// given, receives the tray's page index (from 1) after the last row. Null only when the tray cannot
    /// be made.
    static ToolPageControl* loadTools(const std::string& path, float trayHeight, float marginBottom,
                                      const Hooks& hooks, long* currentPage = nullptr);
    /// The extra column names of a table: header cells from the 21st on, up to the first empty one.
    static std::vector<std::string> extraColumns(const CSVParse& table);
    /// One row's tool, set up as far as the table goes (before tray, bean and registration); null when
    /// its default picture is missing.
    static Tool* createTool(const CSVParse& table, unsigned row, const std::vector<std::string>& extras);
};
