#pragma once
/// The girl's dress-up room (scene type 5): twelve category tabs over a slot skeleton of the girl, who
/// wears the make-up painted at the make-up table, reacts to every item with a short dance, sparkles and
/// a compliment, and is handed to the run state when the child leaves so that the next visit and the
/// airport show the same girl. A dress and a top with bottoms take each other off. The skeleton belongs
/// to the content layer while the room is open; the run state keeps it afterwards.
#include "scenes/dressup/DressRoom.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

class DressUpScene : public DressRoom {
public:
    static constexpr const char* SKELETON_JSON = "animations/dress/skeleton.json";
    static constexpr const char* SKELETON_ATLAS = "animations/dress/skeleton.atlas";
    /// The slots hidden when the room is set up, whatever was chosen before.
    static const std::vector<std::string>& startHiddenSlots();
    /// Where a category's pictures and icons lie: the make-up categories share the make-up table's.
    static std::string rootFor(const std::string& category);
    static bool isZoomCategory(const std::string& category);
    /// The eye chosen at the make-up table as the girl wears it with her painted face.
    static std::string madeUpEyePicture(long eye);

    static engine::Scene* createScene();
    static DressUpScene* create();

    void initModel() override;
    void replaceModel() override;
    std::string getDressRootPath() override;
    std::string getDressRootPath(const std::string& category) override;

    using DressLayer::changeClothes;
    /// A dress takes the top and bottoms off; a top or bottoms take the dress off and bring the stored
    /// bottoms back. The choice is stored for the current model.
    void changeClothes(const std::string& category, long index);
    void setSlotsAlpha(const std::string& prefix, float alpha);
    void showSlotsAlpha(const std::string& prefix) { setSlotsAlpha(prefix, 1.0f); }
    void hideSlotsAlpha(const std::string& prefix) { setSlotsAlpha(prefix, 0.0f); }
    void enlargeModel(bool zoom);
    using DressLayer::getScaleSprite;
    engine::Sprite* getScaleSprite(engine::Sprite* sprite, float scale);

protected:
    DressUpScene();
    void putOnItem(GridView* grid, long index, const std::string& category) override;
    void afterVideoUnlock(const std::string& category, long index) override;
    void afterShowGrid() override;
    void afterPre() override;
    void onDoneWithPopupOut() override;
    void storeModel() override;

private:
    void wearMakeUp();
    void addCategorySparkles(const std::string& category);
    engine::Vec2 homePosition() const;
    engine::Vec2 centrePosition() const;
    engine::Vec2 zoomPosition() const;
};
