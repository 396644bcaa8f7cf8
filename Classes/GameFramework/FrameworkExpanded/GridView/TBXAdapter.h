#pragma once
/// The adapter of the game screens' item columns: on top of the selection marker it badges every cell
/// from the item table: a lock (tag 20) or a rewarded-video badge (tag 30) on items that a video unlocks,
/// following whether a video is ready, and a coin badge with the price (tag 40) on items bought with
/// coins. Badge positions are fractions of the cell size; the badge sprite's centre sits there.
#include "GameFramework/FrameworkExpanded/GridView/IAPAdapter.h"
#include "engine/core/types.h"

#include <functional>

class TBXAdapter : public IAPAdapter {
public:
    enum TouchEventType { PRESSED = 0, RELEASED = 1, CANCELLED = 2 };
    using TouchEventCall = std::function<void(engine::Node*, TouchEventType)>;

    TBXAdapter(GridView* grid, const std::string& lockPath, const std::string& rewardPath,
               const std::string& coinPath, std::string selectedPath, const std::string& extraPath1,
               const std::string& extraPath2);
    /// The adapter attaches itself to the grid, which keeps it alive.
    static TBXAdapter* createWithFiles(GridView* grid, const std::string& lockPath,
                                       const std::string& rewardPath, const std::string& coinPath,
                                       std::string selectedPath, const std::string& extraPath1,
                                       const std::string& extraPath2);

    void itemView(engine::Node* cell, long index) override;
    void itemRefresh(engine::Node* cell, long index) override;
    void itemDown(engine::Node* cell) override;
    void itemUp(engine::Node* cell) override;
    void itemCancel(engine::Node* cell) override;

    /// The cell at the 0-based index; null outside 0..count-1.
    engine::Node* getItem(long index) const;
    /// The cell's 1-based position; -1 for null, a node that is not an item, or no items.
    long getIndexByNode(engine::Node* cell) const;
    /// World position of the centre of cell index (1-based); the origin for an index out of range.
    engine::Vec2 getItemWorldPos(long index) const;
    /// The current category's stored choice, or -1.
    long getChooseIndex() const { return storedChoice(); }
    std::vector<engine::Node*> getItems() const;

    virtual long getLastSelected() const { return _lastSelected; }
    virtual void setLastSelected(long v) { _lastSelected = v; }
    virtual const TouchEventCall& getTouchEventCall() const { return _touchEventCall; }
    virtual void setTouchEventCall(TouchEventCall v) { _touchEventCall = std::move(v); }
    virtual const std::string& getRewardPath() const { return _rewardPath; }
    virtual void setRewardPath(std::string v) { _rewardPath = std::move(v); }
    virtual const std::string& getCoinPath() const { return _coinPath; }
    virtual void setCoinPath(std::string v) { _coinPath = std::move(v); }
    virtual int getLockZorder() const { return _lockZorder; }
    virtual void setLockZorder(int v) { _lockZorder = v; }
    virtual int getRewardZorder() const { return _rewardZorder; }
    virtual void setRewardZorder(int v) { _rewardZorder = v; }
    virtual int getCoinZorder() const { return _coinZorder; }
    virtual void setCoinZorder(int v) { _coinZorder = v; }
    virtual int getSelectedZorder() const { return _selectedZorder; }
    virtual void setSelectedZorder(int v) { _selectedZorder = v; }
    virtual engine::Vec2 getLockPosition() const { return _lockPosition; }
    virtual void setLockPosition(engine::Vec2 v) { _lockPosition = v; }
    virtual engine::Vec2 getRewardPosition() const { return _rewardPosition; }
    virtual void setRewardPosition(engine::Vec2 v) { _rewardPosition = v; }
    virtual engine::Vec2 getCoinPosition() const { return _coinPosition; }
    virtual void setCoinPosition(engine::Vec2 v) { _coinPosition = v; }
    virtual engine::Vec2 getSelectedPosition() const { return _selectedPosition; }
    virtual void setSelectedPosition(engine::Vec2 v) { _selectedPosition = v; }

private:
    /// Replaces a rewarded-video item's badge by the one that fits whether a video is ready now.
    void showVideoBadge(engine::Node* cell);
    void addCoinBadge(engine::Node* cell, int price);
    void addBadge(engine::Node* cell, const std::string& path, engine::Vec2 fraction, int tag, int z);
    void notifyTouch(engine::Node* cell, TouchEventType type);

    long _lastSelected = 0;
    TouchEventCall _touchEventCall;
    std::string _rewardPath;
    std::string _coinPath;
    int _lockZorder = 10;
    int _rewardZorder = 10;
    int _coinZorder = 10;
    int _selectedZorder = 15;
    engine::Vec2 _lockPosition{0.75f, 0.25f};
    engine::Vec2 _rewardPosition{0.75f, 0.25f};
    engine::Vec2 _coinPosition{0.75f, 0.2f};
    engine::Vec2 _selectedPosition{0.5f, 0.5f};
};
