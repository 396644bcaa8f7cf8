#pragma once
/// The game's own members of the painting family. The make-up members reveal "makeup/..." pictures like
/// `Logic_10` but load the tool's own brush at every touch down and re-target the canvas as soon as a
/// colour is picked (`MyLogic_4`, `Logic_10_Type` with its style number, `MyLogic_6` with the chocolate
/// pictures); `MyLogic_4_s` and `MyLogic_4_s_alpha` re-target at once only through their int overload.
/// `MyLogic_11` erases like `Logic_11` and restores its erasing brush on release; `MyLogic_e1` paints
/// like `Logic_1` and wipes each stroke when the finger lifts.
#include "Component/runtimeLibs/tool_effect/OperateLogic/EraseLogics.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/PaintingLogics.h"

class MyLogic_4 : public Logic_10 {
public:
    OPERATE_LOGIC_RUNTIME(MyLogic_4)
    ~MyLogic_4() override;

protected:
    bool reloadsBrush() const override { return true; }
    bool retargetsAtOnce() const override { return true; }
};

class MyLogic_4_s : public Logic_10 {
public:
    OPERATE_LOGIC_RUNTIME(MyLogic_4_s)
    ~MyLogic_4_s() override;
    using Logic_10::updateIndex;
    /// As `MyLogic_4`'s colour pick: the canvas is re-targeted at once.
    virtual void updateIndex(int index);

protected:
    bool reloadsBrush() const override { return true; }
};

class MyLogic_4_s_alpha : public Logic_10 {
public:
    OPERATE_LOGIC_RUNTIME(MyLogic_4_s_alpha)
    ~MyLogic_4_s_alpha() override;
    using Logic_10::updateIndex;
    /// As `MyLogic_4`'s colour pick: the canvas is re-targeted at once.
    virtual void updateIndex(int index);

protected:
    bool reloadsBrush() const override { return true; }
};

class Logic_10_Type : public Logic_10 {
public:
    OPERATE_LOGIC_RUNTIME(Logic_10_Type)
    ~Logic_10_Type() override;
    virtual int getType() const { return m_type; }
    /// The style, counted from 1; the path follows at the next colour pick or refresh.
    virtual void setType(int type) { m_type = type; }

    int m_type = 1;

protected:
    /// "makeup/<targetPath>/<type>/<index>.png".
    std::string targetPathFor(long index) const override;
    bool reloadsBrush() const override { return true; }
    bool retargetsAtOnce() const override { return true; }
};

class MyLogic_6 : public Logic_10 {
public:
    OPERATE_LOGIC_RUNTIME(MyLogic_6)
    ~MyLogic_6() override;
    void dataRefresh() override;

protected:
    /// "<chocolate folder>/<index>.png"; the bean's targetPath is not used.
    std::string targetPathFor(long index) const override;
    bool reloadsBrush() const override { return true; }
    bool retargetsAtOnce() const override { return true; }
};

class MyLogic_11 : public Logic_11 {
public:
    OPERATE_LOGIC_RUNTIME(MyLogic_11)
    ~MyLogic_11() override;
    /// Every canvas gets the erasing brush again, then "logic_done".
    void touchEnd(const engine::Vec2& point) override;
};

class MyLogic_e1 : public Logic_1 {
public:
    OPERATE_LOGIC_RUNTIME(MyLogic_e1)
    ~MyLogic_e1() override;
    bool init() override { return true; }
    /// The stroke is wiped as soon as the finger lifts.
    void touchEnd(const engine::Vec2& point) override;
    void clearResults() override;
};
