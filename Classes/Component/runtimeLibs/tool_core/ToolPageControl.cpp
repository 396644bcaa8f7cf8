/*
 * Lays the tools out on pages and turns the touches on them into page swipes or tool drags. Adding
 * tools or calling setPage only marks the layout dirty; doLayout then places the pages just before
 * the next drawing, with the page at currentPage at x = 0. A finger moves all pages together
 * through scrollPages, and on release handleReleaseLogic picks the target page, which startScroll
 * makes current at once while update slides the pages there. The three mask methods must run in
 * the order begin, move, end, since begin resets the path lengths and the picked and dragging
 * flags by which the later calls decide.
 */
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
constexpr Color4B TRAY_COLOUR{255, 255, 0, 0};
constexpr Vec2 TOOL_ANCHOR{0.5f, 0};
constexpr float RADIANS_TO_DEGREES = 57.29578f;
} // namespace

ToolPageControl* ToolPageControl::create(float height) {
    auto* tray = new ToolPageControl();
    // Until autorelease the tray has no other owner, so a failed set-up has to delete it here. On
    // success the caller must add it to a parent or retain it to keep it.
    if (tray->initPages(height)) {
        tray->autorelease();
        return tray;
    }
    delete tray;
    return nullptr;
}

ToolPageControl::ToolPageControl() = default;
// Defined here, where Tool and Sprite are complete types; the header only declares them forward,
// yet the tray's members hold retained pointers to both.
ToolPageControl::~ToolPageControl() = default;

bool ToolPageControl::initPages(float height) {
    Size visible = Director::getInstance()->getVisibleSize();
    if (!initWithColor(TRAY_COLOUR, visible.width, height))
        return false;
    // The strip itself is see-through; its tools must not inherit that.
    setCascadeOpacityEnabled(false);
    setContentSize(Size(visible.width, height));
    // With the anchor honoured and centred, the tray's position means its middle, not its
    // lower-left corner.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return maskTouchBegin(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { maskTouchMove(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { maskTouchEnd(t, e); };
    // A cancelled touch ends like a lifted one, so the manager's scroll flag is cleared and the
    // pages do not stay halfway between two places.
    listener->onTouchCancelled = [this](Touch* t, Event* e) { maskTouchEnd(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// ---- tools and pages -------------------------------------------------------------------------------------

Layer* ToolPageControl::createPage() {
    // The new page gets no position here; that waits for doLayout, so the caller has to mark the
    // layout dirty. pages and toolsByPage grow together because an index found in one is used in
    // the other.
    Layer* page = Layer::create();
    page->setContentSize(getContentSize());
    page->setAnchorPoint(Vec2(0.5f, 0.5f)); // placed by its lower-left corner; the anchor serves the bounds
    addChild(page, 0);
    pages.emplace_back(page);
    toolsByPage.emplace_back();
    addDot();
    return page;
}

void ToolPageControl::addTool(Tool* tool) {
    if (!tool)
        return;
    addToolToPage(tool, createPage());
}

void ToolPageControl::addTool(Tool* tool, int pageIndex) {
    if (!tool)
        return;
    // At most one page is made per call, whatever the gap: with two pages, index 1 is the second
    // page, while 2 and 7 both put the tool on a new third page.
    if (pages.empty() || pageIndex > int(pages.size()) - 1) {
        addTool(tool);
        return;
    }
    addToolToPage(tool, pages[size_t(std::max(pageIndex, 0))].get());
}

void ToolPageControl::addToolToPage(Tool* tool, Layer* page) {
    auto it =
        std::find_if(pages.begin(), pages.end(), [page](const RefPtr<Layer>& p) { return p.get() == page; });
    if (!tool || it == pages.end())
        return;
    page->addChild(tool);
    tools.emplace_back(tool);
    // toolsByPage holds bare pointers; the entry just added to tools is what keeps the tool alive
    // for them.
    toolsByPage[size_t(it - pages.begin())].push_back(tool);

    const auto& children = page->getChildren();
    float w = getContentSize().width;
    float n = float(children.size());
    for (size_t k = 0; k < children.size(); ++k) {
        Node* child = children[k];
        child->setIgnoreAnchorPointForPosition(false);
        child->setAnchorPoint(TOOL_ANCHOR);
        // Each child stands in the middle of an equal share of the width, so all are placed anew
        // whenever one is added. Three tools on a width of 600 stand at 100, 300 and 500. The
        // anchor is the middle of the lower edge, so marginBottom is the height of that edge.
        child->setPosition((2 * float(k) + 1) * w / (2 * n), marginBottom);
    }
    if (pages.size() > 1)
        multiPage = true;
    layoutDirty = true;
}

Tool* ToolPageControl::getTool(int page, int index) const {
    if (page < 1 || index < 1 || page > int(toolsByPage.size()))
        return nullptr;
    const auto& onPage = toolsByPage[size_t(page - 1)];
    return index > int(onPage.size()) ? nullptr : onPage[size_t(index - 1)];
}

Tool* ToolPageControl::getTool(int page, const std::string& tag) const {
    if (page < 1 || page > int(toolsByPage.size()))
        return nullptr;
    for (Tool* tool : toolsByPage[size_t(page - 1)])
        if (tool->getToolTag() == tag)
            return tool;
    return nullptr;
}

// The first match wins, page by page and within a page in the order the tools were added, so a tag
// used twice finds the earlier one.
Tool* ToolPageControl::getTool(const std::string& tag) const {
    for (const auto& onPage : toolsByPage)
        for (Tool* tool : onPage)
            if (tool->getToolTag() == tag)
                return tool;
    return nullptr;
}

Vec2 ToolPageControl::getPageIndexByTool(const Tool* tool) const {
    for (size_t p = 0; p < toolsByPage.size(); ++p)
        for (size_t i = 0; i < toolsByPage[p].size(); ++i)
            if (toolsByPage[p][i] == tool)
                return Vec2(float(p + 1), float(i + 1));
    return Vec2();
}

float ToolPageControl::getPositionXByIndex(int index) const {
    // index counts from 0 here, unlike the page numbers: with the second page current and a width
    // of 600, index 0 gives -600 and index 2 gives 600.
    return getContentSize().width * float(index - currentPage);
}

// ---- layout ----------------------------------------------------------------------------------------------

void ToolPageControl::setPage(long page) {
    // Clamped at once, so nothing reads a page past the end before the next layout; a scroll under way
    // would otherwise stop between pages.
    long last = std::max<long>(long(pages.size()) - 1, 0);
    // With three pages, page 9 becomes index 2 and page 0 becomes index 0; with no pages the index
    // stays 0.
    currentPage = std::clamp(page - 1, 0L, last);
    autoScrolling = false;
    autoScrollDistance = 0;
    layoutDirty = true;
}

// Layout is put off until drawing, so several tools added in a row cost one pass. A hidden tray
// stays dirty until it is shown.
void ToolPageControl::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (isVisible())
        doLayout();
    ColorLayer::visit(renderer, parentTransform);
}

void ToolPageControl::doLayout() {
    if (!layoutDirty)
        return;
    Size size = getContentSize();
    if (pages.empty())
        currentPage = 0;
    else
        currentPage = std::clamp(currentPage, 0L, long(pages.size()) - 1);
    for (size_t i = 0; i < pages.size(); ++i)
        pages[i]->setPosition(size.width * float(long(i) - currentPage), 0);
    for (const auto& page : pages)
        page->setContentSize(size);
    // scrollPages measures its limits on these two pages and moves nothing while they are null,
    // that is, before the first layout.
    leftBoundaryPage = pages.empty() ? nullptr : pages.front().get();
    rightBoundaryPage = pages.empty() ? nullptr : pages.back().get();
    updateIndicate();
    layoutDirty = false;
}

// ---- indicator -------------------------------------------------------------------------------------------

void ToolPageControl::setIndicate(const std::string& normalImage, const std::string& selectedImage) {
    Sprite* probe = Sprite::create(normalImage);
    if (!probe) {
        log("not found img:%s", normalImage.c_str());
        return;
    }
    dotNormalImage = normalImage;
    dotSelectedImage = selectedImage;
    dotWidth = probe->getContentSize().width;
    dotHeight = probe->getContentSize().height;
    // A second call replaces the row of dots. The flag must be set before the loop, since addDot
    // does nothing without it; pages made later get their dot from createPage.
    if (indicatorSet) {
        for (const auto& dot : dotSprites)
            dot->removeFromParent();
        dotSprites.clear();
    }
    indicatorSet = true;
    for (size_t i = 0; i < pages.size(); ++i)
        addDot();
}

void ToolPageControl::addDot() {
    if (!indicatorSet)
        return;
    Sprite* dot = Sprite::create(dotNormalImage);
    // An empty sprite stands in for a missing image, so there is still one dot per page and
    // setSelected can match dots to pages by index.
    if (!dot)
        dot = Sprite::create();
    addChild(dot, DOT_Z);
    Sprite* mark = Sprite::create(dotSelectedImage);
    if (!mark) {
        mark = Sprite::create();
        log("not found img:%s", dotSelectedImage.c_str());
    }
    mark->setPosition(dotWidth / 2, dotHeight / 2);
    dot->addChild(mark, 0, DOT_MARK_TAG);
    dotSprites.emplace_back(dot);
}

void ToolPageControl::updateIndicate() {
    if (!indicatorSet)
        return;
    float n = float(dotSprites.size());
    // Centres the whole row; the last term shifts from its left edge to the middle of the first
    // dot. Three dots of width 10 with gaps of 20 take 70, so on a width of 600 they stand at 270,
    // 300 and 330.
    float x = (getContentSize().width - (n * dotWidth + DOT_GAP * (n - 1))) / 2 + dotWidth / 2;
    for (const auto& dot : dotSprites) {
        dot->setPosition(x, dotHeight / 2);
        x += DOT_GAP + dotWidth;
    }
    setSelected(currentPage);
}

void ToolPageControl::setSelected(long index) {
    if (!indicatorSet)
        return;
    for (size_t j = 0; j < dotSprites.size(); ++j)
        if (Node* mark = dotSprites[j]->getChildByTag(DOT_MARK_TAG))
            mark->setVisible(long(j) == index);
}

// ---- scrolling -------------------------------------------------------------------------------------------

void ToolPageControl::onEnter() {
    ColorLayer::onEnter();
    scheduleUpdate();
}

void ToolPageControl::update(float dt) {
    if (autoScrolling)
        autoScroll(dt);
}

void ToolPageControl::movePages(float dx) {
    for (const auto& page : pages)
        page->setPositionX(page->getPositionX() + dx);
}

// Moves all pages by dx but stops them half a width past either end: on a width of 600 the last
// page gets no further left than -300 and the first no further right than 300. At the limit the
// move is cut to what is left and the result is false. Which end is tested depends on the last
// finger direction, 0 for left and 1 for right.
bool ToolPageControl::scrollPages(float dx) {
    if (pages.empty() || !leftBoundaryPage || !rightBoundaryPage)
        return false;
    float w = getContentSize().width;
    if (touchMoveDirection == 0) {
        float rightEdge = rightBoundaryPage->getPositionX() - 0.5f * w + w;
        if (rightEdge + dx <= 0) {
            movePages(0 - rightEdge);
            return false;
        }
    } else {
        float leftEdge = leftBoundaryPage->getPositionX() - 0.5f * w;
        if (leftEdge + dx >= 0) {
            movePages(0 - leftEdge);
            return false;
        }
    }
    movePages(dx);
    return true;
}

void ToolPageControl::handleMoveLogic(Touch* touch) {
    float dx = touch->getLocation().x - touch->getPreviousLocation().x;
    if (dx < 0)
        touchMoveDirection = 0;
    else if (dx > 0)
        touchMoveDirection = 1;
    scrollPages(dx);
}

// A page pulled at least a tenth of the width aside turns: on a width of 600, x = -60 goes to the
// next page and -59 slides back. At the first or last page, or without mayTurn, the current page
// slides back and no callback is made. scrollToPage counts from 1, so currentPage + 2 is the next
// page and plain currentPage the previous one.
void ToolPageControl::handleReleaseLogic(Touch*, bool mayTurn) {
    if (pages.empty())
        return;
    currentPage = std::clamp(currentPage, 0L, long(pages.size()) - 1);
    float x = pages[size_t(currentPage)]->getPositionX();
    float tenth = getContentSize().width / 10;
    if (x <= -tenth && mayTurn) {
        if (currentPage + 1 < long(pages.size()))
            scrollToPage(currentPage + 2, true);
        else
            scrollToPage(currentPage + 1, false);
    } else if (x >= tenth && mayTurn) {
        if (currentPage > 0)
            scrollToPage(currentPage, true);
        else
            scrollToPage(currentPage + 1, false);
    } else {
        scrollToPage(currentPage + 1, false);
    }
}

// Callers must have checked that page exists and duration is above 0. The distance is measured
// from where the page stands now, so a scroll can start in mid-swipe. A page at 600 gives distance
// -600, direction 0 (left) and, in 0.2 s, a speed of 3000 per second. With no distance to cover,
// the next update ends the scroll.
void ToolPageControl::startScroll(long page, float duration) {
    currentPage = page - 1;
    autoScrollDistance = -pages[size_t(currentPage)]->getPositionX();
    autoScrollSpeed = std::fabs(autoScrollDistance) / duration;
    autoScrollDirection = autoScrollDistance > 0 ? 1 : 0;
    autoScrolling = true;
}

void ToolPageControl::scrollToPage(long page, bool notify) {
    if (page < 1 || page > long(pages.size()))
        return;
    startScroll(page, TURN_SECONDS);
    if (notify && pageChangeCallback)
        pageChangeCallback(page);
}

void ToolPageControl::scrollToPage(long page, float duration, PageCallback done) {
    if (page < 1 || page > long(pages.size()) || duration < 0)
        return;
    if (duration == 0) {
        setPage(page);
        if (done)
            done(page);
        return;
    }
    startScroll(page, duration);
    // done runs on its own timer, not on the arrival of the pages, and the page-change callback is
    // not called on this path. For a page out of range or a negative duration, done is not called
    // at all.
    if (done)
        runAction(
            Sequence::create(DelayTime::create(duration), CallFunc::create([done, page] { done(page); })));
}

// autoScrollDistance keeps its sign and shrinks towards 0. The last step is cut to the remainder,
// so a long frame cannot overshoot: with -20 left and a step of 50, the pages move 20 to the left
// and the scroll ends.
void ToolPageControl::autoScroll(float dt) {
    float step = autoScrollSpeed * dt;
    if (autoScrollDirection == 0) {
        if (autoScrollDistance + step < 0) {
            autoScrollDistance += step;
        } else {
            step = -autoScrollDistance;
            autoScrollDistance = 0;
            autoScrolling = false;
        }
        scrollPages(-step);
    } else {
        if (autoScrollDistance - step > 0) {
            autoScrollDistance -= step;
        } else {
            step = autoScrollDistance;
            autoScrollDistance = 0;
            autoScrolling = false;
        }
        scrollPages(step);
    }
    if (!autoScrolling)
        pageTurningEvent();
}

void ToolPageControl::pageTurningEvent() {
    setSelected(currentPage);
}

// ---- touches ---------------------------------------------------------------------------------------------

bool ToolPageControl::isShownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

bool ToolPageControl::canDragTool(const Vec2& delta) const {
    if (!multiPage || delta.x == 0)
        return true;
    // Only steepness counts, up or down: a delta of (3, 4) is about 53 degrees and drags the tool,
    // (4, 3) is about 37 and swipes. The test above also keeps a vertical move from dividing by
    // zero.
    float angle = std::atan(delta.y / delta.x) * RADIANS_TO_DEGREES;
    return std::fabs(angle) > DRAG_ANGLE;
}

bool ToolPageControl::maskTouchBegin(Touch* touch, Event* event) {
    if (!isShownOnScreen())
        return false;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!Rect(Vec2(), getContentSize()).containsPoint(p))
        return false;
    moveLength = 0;
    upwardMove = 0;
    toolDragging = false;
    ToolManager* manager = ToolManager::getInstance();
    manager->setToolInScroll(true);
    toolPicked = manager->toolTouchBegin(touch, event);
    // The touch is claimed even when no tool was hit, so a swipe can start on an empty part of the
    // tray.
    return true;
}

void ToolPageControl::maskTouchMove(Touch* touch, Event* event) {
    ToolManager* manager = ToolManager::getInstance();
    if (!toolPicked) {
        manager->setToolInScroll(false);
        if (multiPage)
            handleMoveLogic(touch);
        return;
    }
    Vec2 delta = touch->getDelta();
    // moveLength stops growing once past the limit, so this block decides once per touch. After
    // moves of 6 and 5 the sum is 11, and the direction of the second move alone settles it.
    if (moveLength <= DECIDE_DISTANCE) {
        moveLength += delta.length();
        if (moveLength <= DECIDE_DISTANCE) {
            manager->toolTouchMove(touch, event);
            return;
        }
        // Once the hold has begun the tool's use, the touch is a drag in whatever direction it
        // moves.
        if (manager->isExecuteMove() || canDragTool(delta)) {
            toolDragging = true;
            manager->setToolInScroll(false);
            manager->toolTouchMove(touch, event);
        } else {
            toolDragging = false;
            manager->toolExitUse();
        }
        manager->stopExecuteMoveEffect(false);
        return;
    }
    manager->toolTouchMove(touch, event);
    if (!multiPage || toolDragging)
        return;
    handleMoveLogic(touch);
    // Sums the net height since the swipe was decided, so moving down takes away from it: 20, -5
    // and 15 reach 30. The touch then becomes a drag, and the pages slide back without turning
    // because the finger now belongs to the tool.
    upwardMove += delta.y;
    if (upwardMove >= UPWARD_TO_DRAG) {
        toolDragging = true;
        manager->setToolInScroll(false);
        manager->toolEnterUse();
        handleReleaseLogic(touch, false);
    }
}

void ToolPageControl::maskTouchEnd(Touch* touch, Event* event) {
    ToolManager* manager = ToolManager::getInstance();
    manager->setToolInScroll(false); // also after a tap that picked no tool
    if (!toolPicked) {
        handleReleaseLogic(touch, true);
        return;
    }
    manager->toolTouchEnd(touch, event);
    toolPicked = false;
    // A drag leaves the pages alone, as they either never moved or were already sent back when the
    // swipe became a drag.
    if (!toolDragging)
        handleReleaseLogic(touch, true);
}
