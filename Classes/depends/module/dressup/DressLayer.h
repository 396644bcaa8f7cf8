#pragma once
/// The base layer of the two dress-up rooms: a studio screen that owns one dressable model (an armature
/// or a slot skeleton, set by the room's initModel) and one item grid with its adapter. It fixes the order
/// of set-up (layout, model, starting outfit, grid), loads and caches the icon list of each clothing
/// category, and puts an item on the model by swapping the pictures of the bones or slots named
/// "<category>_<n>". The model and the grid belong to the node tree (the fields borrow them); the layer
/// retains the adapter and the cached icons. Engine thread only.
#include "GameFramework/StudioLayer.h"
#include "engine/core/ref.h"
#include "engine/render/texture_preloader.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Armature;
class Node;
class SkeletonAnimation;
class Sprite;
} // namespace engine

class GridView;
class TBXAdapter;

class DressLayer : public StudioLayer {
public:
    using IconList = std::vector<engine::RefPtr<engine::Node>>;

    DressLayer();
    ~DressLayer() override;

    /// Each runs the base's initialisation and then initModel, replaceModel and initGridAndAdapter.
    bool initWithFile(const std::string& file) override;
    bool initWithCSBFile(const std::string& file) override;
    bool initWithNoFile();

    virtual void initModel() = 0;
    virtual void replaceModel() = 0;
    virtual void initGridAndAdapter() = 0;
    virtual void showGrid() = 0;
    virtual void hideGrid() = 0;
    /// The grid's item callback (1-based index): puts a free item on and marks its cell.
    virtual void itemClick(GridView* grid, long index);
    /// Shows the category's icons in the grid and marks the cell chosen for it before.
    virtual void changeGridData(const std::string& category);
    virtual std::string getIconPath(const std::string& category);
    /// The folder under which pictures and icons lie ("content/dress").
    virtual std::string getDressRootPath();
    /// The folder of one category's pictures and icons; by default getDressRootPath(). Dressing asks it
    /// for the item's own category, so a tab switched meanwhile cannot send a picture lookup astray.
    virtual std::string getDressRootPath(const std::string& category);
    virtual std::vector<engine::Node*> getIconData(const std::string& category);
    virtual std::vector<engine::Node*> getIconDataInMap(const std::string& category);
    virtual bool isIconLoaded(const std::string& category);
    virtual std::vector<engine::Node*> loadIconData(const std::string& category);
    /// Hangs each sprite on the armature bone of its key, scaled about the bone's origin.
    virtual void changeMakeUps(const std::map<std::string, engine::Sprite*>& parts, float scale);
    virtual void changeClothes(const std::string& category, long index, bool hideMissing);
    virtual void changeClothesWithSpine(const std::string& category, long index, bool hideMissing);
    virtual std::string getIconName(const std::string& category, int i);
    /// Starts loading the icons and item pictures of the categories on the texture cache's worker, so that
    /// a tab or an item tapped later finds them decoded; the layer holds them while it lives. Call it once
    /// the model is in place: an item's parts are the model's bones or slots.
    void loadPicturesAhead(const std::vector<std::string>& categories);

    /// The picture drawn at the scale into a canvas of its scaled size; the canvas's sprite.
    engine::Sprite* getScaleSprite(const std::string& picture, float scale);
    /// The same, flipped vertically, for hanging on a bone.
    engine::Sprite* getScaleSkin(const std::string& picture, float scale);
    void changeSkinWithScale(const std::string& boneName, engine::Node* display, float scale);

    engine::Armature* getArmatureModel() const { return armatureModel; }
    engine::SkeletonAnimation* getSpineModel() const { return spineModel; }
    GridView* getGridView() const { return gridView; }
    TBXAdapter* getAdapter() const { return adapter.get(); }
    const std::string& getCurrentType() const { return currentType; }

    /// "<category>_<n>": the bone or slot that shows part n of a category.
    static std::string partName(const std::string& category, int part);
    /// The picture of part n of an item, or "" when neither it nor (for part 1) the one-piece picture
    /// exists.
    static std::string partPicture(const std::string& root, const std::string& category, long index,
                                   int part);

protected:
    engine::Armature* armatureModel = nullptr;
    engine::SkeletonAnimation* spineModel = nullptr;
    GridView* gridView = nullptr;
    engine::RefPtr<TBXAdapter> adapter;
    std::string currentType;
    std::unordered_map<std::string, IconList> iconCache;
    engine::TexturePreloader picturesAhead;

private:
    bool afterBaseInit(bool baseResult);
    /// Whether the model has a bone or slot for part n of the category.
    bool hasPart(const std::string& category, int part) const;
    /// Icon n (from 1) of an icon folder.
    static std::string iconFile(const std::string& folder, int n);
    static std::vector<engine::Node*> borrowed(const IconList& list);
};
