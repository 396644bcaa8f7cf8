#pragma once
/// The base of the tool-tray games (make-up table, chocolate decorating): a fixed set-up order (model,
/// its skins, the bones whose paint is kept, the item grid), the tray loaded from a tool table, the tool
/// manager's callbacks turned into virtual operations, the item grid of the touched tool (built in the
/// subclass's panel and slid in and out of it) with its icons cached per grid key, items put on numbered
/// bones, and the kept paint rendered into one picture.
///
/// Ownership: the model, grid and tray live in the node tree (the members borrow them); the adapter is
/// retained by its grid; the icon cache retains its sprites for the layer's life.
#include "GameFramework/StudioLayer.h"
#include "engine/core/types.h"
#include "engine/render/texture_preloader.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Armature;
class Event;
class Sprite;
} // namespace engine

class GridView;
class TBXAdapter;
class Tool;
class ToolPageControl;

class MakeUpLayer : public StudioLayer {
public:
    using SpriteMap = std::map<std::string, engine::RefPtr<engine::Sprite>>;

    bool initWithNoFile();
    bool initWithCSBFile(const std::string& file) override;
    bool initWithFile(const std::string& file) override;

    // ---- hooks of the subclass, in set-up order ----------------------------------------------------
    virtual void initModel() = 0;
    virtual void replaceModel() = 0;
    virtual void initSaveBoneNames(std::vector<std::string>& names) = 0;
    virtual void initGridAndAdapter() = 0;
    virtual void showGrid() = 0;
    virtual void hideGrid() = 0;

    virtual void clickCallback(engine::Ref* /*object*/, int /*phase*/) {}
    /// Applies item index (from 1) of the open grid.
    virtual void itemClick(GridView* grid, long index);
    virtual void pageChange(long page);
    virtual void toolAdded(Tool* /*tool*/) {}
    virtual bool touchTool(Tool* /*tool*/) { return true; }
    virtual void toolCanNotUse(Tool* /*tool*/) {}
    virtual void toolBegin(Tool* tool);
    virtual void toolMove(Tool* /*tool*/) {}
    virtual void toolEnd(Tool* /*tool*/) {}
    virtual void toolClick(Tool* tool);

    virtual std::string getIconPath(const std::string& key);
    virtual std::string getMakeUpRootPath() { return "content/makeup"; }
    virtual std::vector<engine::Node*> getIconData(const std::string& key);
    virtual std::vector<engine::Node*> getIconDataInMap(const std::string& key);
    virtual bool isIconLoaded(const std::string& key) const { return m_iconCache.count(key) != 0; }
    virtual std::vector<engine::Node*> loadIconData(const std::string& key);
    /// Fills the grid with the icons of group key and starts loading its items' pictures (itemPictures).
    virtual void changeGridData(const std::string& key);
    virtual void setMakeUpSizeAndScale(engine::Size size, float scale);
    /// The kept bones drawn into one m_makeUpSize picture, also saved as "make_render.png".
    virtual engine::Sprite* saveMakeUpSprite(float offsetX, float offsetY);
    /// A sprite on the paint of one bone; an empty sprite when the bone shows no canvas.
    virtual engine::Sprite* getMakeUpSprite(const std::string& boneName);
    virtual void saveMakeUpInMap(SpriteMap& map, bool mipmap);
    /// Puts item index of group key on the bones key_1, key_2, ...; whether any such bone exists.
    virtual bool changeClothes(const std::string& key, long index);
    /// The pictures that a tap on item index of the grid tool's group key puts on screen, loaded as the
    /// grid opens (changeGridData): a painting tool's colour, else what changeClothes shows. Names that
    /// are no file are allowed.
    virtual std::vector<std::string> itemPictures(Tool* gridTool, const std::string& key, long index);

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override {}
    void onExitTransitionDidStart() override {}
    bool onBackKeyDown() override { return true; }

    /// The tray of a tool table; the caller adds it to the tree and keeps it in m_toolPages. The tools'
    /// brushes (and pictures, where the table names a file rather than a grid), and the icons of their
    /// grids, start loading on the texture cache's worker, so that a tool's first use finds them decoded;
    /// the layer holds them while it lives.
    ToolPageControl* loadTools(const std::string& file, float trayHeight, float marginBottom);
    void changeBoneSkin(const std::string& boneName, const std::string& image);
    void showBoneTips(const std::string& boneName);
    void hideBoneTips();

    /// The grid key of a tool: its bean's target path ("" for none).
    static std::string gridKeyOf(Tool* tool);
    /// The picture of part `part` of item `index` of a grid key: "<root>/<key>/<index>_<part>.png".
    static std::string partPicture(const std::string& root, const std::string& key, long index, int part);
    /// The bone "<key>_<part>" that part n of an item of group key goes on.
    static std::string partBone(const std::string& key, int part);
    /// The one-piece picture of an item, tried for part 1 when the numbered one is missing.
    static std::string wholePicture(const std::string& root, const std::string& key, long index);
    /// Icon n (from 1) of an icon folder: "<folder>/<n>.png".
    static std::string iconPicture(const std::string& folder, int n);

protected:
    /// Where the item grid's panel and the grid slide: the panel in its parent, the grid in the panel.
    struct GridPlaces {
        engine::Vec2 panelShown, panelHidden;
        engine::Vec2 gridShown, gridHidden;
    };

    ~MakeUpLayer() override;
    /// The item grid in `panel` and its adapter, each made once; the grid starts hidden. Nothing
    /// without a panel. For the subclasses' initGridAndAdapter.
    void buildItemGrid(engine::Node* panel);
    /// Opens the grid in `panel` with the items of the grid tool's key (`fill` puts them in), or, while
    /// it is open, slides it out, swaps its items and slides it back. With `scroll` the grid also runs
    /// through its items to the start. `whilePanelOpens` runs as a closed panel starts sliding in.
    void slideGridIn(engine::Node* panel, const GridPlaces& places, bool scroll,
                     const std::function<void(const std::string&)>& fill,
                     const std::function<void()>& whilePanelOpens = nullptr);
    /// Slides an open grid's panel out and hides it; the grid hides at once. Whether it was open.
    bool slideGridOut(engine::Node* panel, const GridPlaces& places);
    /// Gives a picture's texture mipmaps (power-of-two sizes), smooth filtering and edge clamping.
    static void smoothTexture(engine::Sprite* sprite);

    engine::Size m_makeUpSize;
    float m_makeUpScale = 0;
    std::vector<std::string> m_saveBoneNames;
    std::unordered_map<std::string, std::vector<engine::RefPtr<engine::Node>>> m_iconCache;
    engine::Armature* m_model = nullptr;
    ToolPageControl* m_toolPages = nullptr;
    Tool* m_gridTool = nullptr;
    long m_curPage = 1;
    GridView* m_gridView = nullptr;
    TBXAdapter* m_adapter = nullptr;

private:
    bool runHooks();
    void loadPicturesAhead(Tool* tool);

    engine::TexturePreloader m_picturesAhead;
    // The opened grids' item pictures: many, and gone with the screen, so kept off the shared pages.
    engine::TexturePreloader m_itemPicturesAhead{engine::TextureCache::Placement::OwnTexture};
};
