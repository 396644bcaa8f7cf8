#pragma once
/// The base of the spa game: a fixed set-up order (model, its skins, the bones hidden at the start), the
/// tray loaded from a tool table, the tool manager's callbacks and the three logic events turned into
/// virtual operations, bone displays shown, hidden and faded, and on every page change the clearing of
/// what the tools of the page left behind produced.
///
/// Ownership: the model and the tray live in the node tree (the members borrow them); the layer owns its
/// three logic-event listeners and removes them when it is destroyed, so they hear events while the
/// layer exists, on screen or not.
#include "GameFramework/StudioLayer.h"
#include "engine/core/ref.h"
#include "engine/input/event_listener.h"
#include "engine/render/texture_preloader.h"

#include <string>

namespace engine {
class Armature;
class EventCustom;
class EventListenerCustom;
} // namespace engine

class Tool;
class ToolPageControl;

class SpaLayer : public StudioLayer {
public:
    bool initWithNoFile();
    bool initWithFile(const std::string& file) override;
    bool initWithCSBFile(const std::string& file) override;

    virtual void initModel() = 0;
    virtual void replaceModel() = 0;
    virtual void preHideModel() = 0;
    virtual void toolAdded(Tool*) {}
    virtual bool touchTool(Tool*) { return true; }
    virtual void toolCanNotUse(Tool*) {}
    virtual void toolBegin(Tool* tool);
    virtual void toolMove(Tool*) {}
    virtual void toolEnd(Tool*) {}
    virtual void logicDone(engine::EventCustom*) {}
    virtual void logicBegin(engine::EventCustom*) {}
    virtual void logicMove(engine::EventCustom*) {}
    /// Clears what the tools of the page left behind produced (page from 1).
    virtual void pageChange(long page);

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override {}
    void onExitTransitionDidStart() override {}
    bool onBackKeyDown() override { return true; }

    /// The tray of a tool table; the caller adds it to the tree and keeps it in m_toolPages. The tools'
    /// brushes and pictures start loading on the texture cache's worker, so that a tool's first use finds
    /// them decoded; the layer holds them while it lives.
    ToolPageControl* loadTools(const std::string& file, float trayHeight, float marginBottom);
    void changeBoneSkin(const std::string& boneName, const std::string& image);
    void hideBone(const std::string& name);
    void showBone(const std::string& name);
    /// A name that is no bone counts as shown; a bone without display, or of opacity 0, does not.
    bool isBoneShow(const std::string& name) const;
    void fadeBoneSkinOut(const std::string& name, float seconds);
    void fadeBoneSkinIn(const std::string& name, float seconds);

protected:
    ~SpaLayer() override;
    /// The display of a model bone, or null (no model, no bone or no display).
    engine::Node* displayOf(const std::string& name) const;

    engine::RefPtr<engine::EventListenerCustom> m_logicDoneListener;
    engine::RefPtr<engine::EventListenerCustom> m_logicBeginListener;
    engine::RefPtr<engine::EventListenerCustom> m_logicMoveListener;
    engine::Armature* m_model = nullptr;
    ToolPageControl* m_toolPages = nullptr;
    long m_curPage = 1;

private:
    bool runHooks();

    engine::TexturePreloader m_picturesAhead;
};
