#pragma once
/// The tool tray along the bottom of the make-up, chocolate and spa screens: the scene's tools on pages
/// side by side, one page shown at a time with a row of indicator dots, pages turned by swiping. Every
/// touch that begins inside the tray reaches it first; the tray decides between a tap or hold on a tool,
/// a drag of a tool out of the tray (both handed to the tool manager call by call) and a swipe of the
/// pages, which it moves itself. Page numbers seen from outside count from 1, except the page index of
/// addTool and setSelected, which counts from 0.
///
/// Ownership: the tray retains its pages, tools and dots (all are also its descendants). The tray is as
/// wide as the visible screen and does not clip, so neighbouring pages lie off screen.
#include "engine/scene/layer.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Event;
class Sprite;
class Touch;
} // namespace engine

class Tool;

class ToolPageControl : public engine::ColorLayer {
public:
    using PageCallback = std::function<void(long)>;

    /// Path length (points) after which a touch on a tool is decided as a drag or a swipe.
    static constexpr float DECIDE_DISTANCE = 10.0f;
    /// Upward movement (points) that turns a swipe into a drag of the tool.
    static constexpr float UPWARD_TO_DRAG = 30.0f;
    static constexpr float DRAG_ANGLE = 45.0f;
    static constexpr float TURN_SECONDS = 0.2f;
    static constexpr float DOT_GAP = 20.0f;
    static constexpr int DOT_Z = 100;
    static constexpr int DOT_MARK_TAG = 1001;

    static ToolPageControl* create(float height);
    ToolPageControl();
    ~ToolPageControl() override;
    bool initPages(float height);

    void setMarginBottom(float margin) { marginBottom = margin; }
    void setPageChaneCallback(PageCallback callback) { pageChangeCallback = std::move(callback); }

    void addTool(Tool* tool);
    /// pageIndex from 0; past the last page (or with no page yet) a new page; negative: the first page.
    void addTool(Tool* tool, int pageIndex);
    void addToolToPage(Tool* tool, engine::Layer* page);
    /// page and index from 1; null when out of range.
    Tool* getTool(int page, int index) const;
    Tool* getTool(int page, const std::string& tag) const;
    Tool* getTool(const std::string& tag) const;
    /// (page, index) from 1; (0, 0) when the tool is on no page.
    engine::Vec2 getPageIndexByTool(const Tool* tool) const;
    int getPageCount() const { return int(pages.size()); }
    long getCurPageIndex() const { return currentPage + 1; }
    const std::vector<engine::RefPtr<engine::Layer>>& getPages() const { return pages; }

    /// page from 1, clamped to the pages; the pages jump there at the next layout, without a callback.
    void setPage(long page);
    /// Scrolls in 0.2 s; with notify the page-change callback hears the page at once.
    void scrollToPage(long page, bool notify);
    /// Scrolls in `duration` seconds and calls done(page) when the time is over.
    void scrollToPage(long page, float duration, PageCallback done);
    float getPositionXByIndex(int index) const;
    bool isAutoScrolling() const { return autoScrolling; }

    void setIndicate(const std::string& normalImage, const std::string& selectedImage);
    void setSelected(long index);
    const std::vector<engine::RefPtr<engine::Sprite>>& getDots() const { return dotSprites; }

    virtual bool scrollPages(float dx);
    virtual void handleMoveLogic(engine::Touch* touch);
    virtual void handleReleaseLogic(engine::Touch* touch, bool mayTurn);
    virtual void doLayout();

    void onEnter() override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;
    void update(float dt) override;

    bool maskTouchBegin(engine::Touch* touch, engine::Event* event);
    void maskTouchMove(engine::Touch* touch, engine::Event* event);
    void maskTouchEnd(engine::Touch* touch, engine::Event* event);
    /// Drag (true) or swipe (false) by the delta of the deciding move.
    bool canDragTool(const engine::Vec2& delta) const;

private:
    engine::Layer* createPage();
    void addDot();
    void updateIndicate();
    void movePages(float dx);
    void autoScroll(float dt);
    void pageTurningEvent();
    void startScroll(long page, float duration);
    bool isShownOnScreen() const;

    std::vector<engine::RefPtr<engine::Sprite>> dotSprites;
    std::string dotNormalImage, dotSelectedImage;
    float dotWidth = 0, dotHeight = 0;
    bool indicatorSet = false;
    bool multiPage = false;
    float marginBottom = 0;
    float moveLength = 0;
    bool toolPicked = false;
    bool toolDragging = false;
    std::vector<engine::RefPtr<engine::Layer>> pages;
    std::vector<engine::RefPtr<Tool>> tools;
    std::vector<std::vector<Tool*>> toolsByPage;
    float upwardMove = 0;
    PageCallback pageChangeCallback;
    bool autoScrolling = false;
    float autoScrollDistance = 0;
    float autoScrollSpeed = 0;
    int autoScrollDirection = 0;
    long currentPage = 0;
    int touchMoveDirection = 0;
    engine::Layer* leftBoundaryPage = nullptr;
    engine::Layer* rightBoundaryPage = nullptr;
    bool layoutDirty = false;
};
