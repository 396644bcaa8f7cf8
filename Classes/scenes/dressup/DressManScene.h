#pragma once
/// The boy's dress-up room (scene type 6): six category tabs over the boy's armature, who steps aside
/// while the item pop-up is out, gets sparkles and a compliment for every item, and is handed to the run
/// state when the child leaves, for the next visit and the airport. Its "btn_next" reward leads on to
/// the chocolate kitchen. The armature belongs to the content layer while the room is open and keeps its
/// own armature data alive, so the data file can be reloaded under it.
#include "scenes/dressup/DressRoom.h"
#include "scenes/dressup/DressedBoy.h"

namespace engine {
class Scene;
}

class DressManScene : public DressRoom {
public:
    static constexpr const char* ARMATURE_FILE = DressedBoy::ARMATURE_FILE;
    static constexpr const char* ARMATURE_NAME = DressedBoy::ARMATURE_NAME;

    static engine::Scene* createScene();
    static DressManScene* create();

    void initModel() override;
    void replaceModel() override;

protected:
    DressManScene();
    void putOnItem(GridView* grid, long index, const std::string& category) override;
    void afterVideoUnlock(const std::string& category, long index) override;
    void onPopupOpenedByTab() override;
    void onTabDeselected() override;
    void onDoneWithPopupOut() override;
    void onPreReopened() override;
    void storeModel() override;
    void beforeLeaving() override;

private:
    void moveBoy(engine::Vec2 designPosition, float seconds);
    engine::Vec2 sidePosition() const;
    engine::Vec2 centrePosition() const;
};
