/*
 * Turns a parsed layout document into a live node tree. buildDocument loads the atlases, picks the
 * root entry and passes it to a Builder, whose tree() finds the entry's kind, makes the node,
 * applies widget, common and layout-rule fields, adds components and recurses into the children. A
 * nested layout goes back through buildDocument with the same Context, so asset reports and the
 * list of open files are shared across files. A malformed field discards the whole tree, while a
 * missing asset still leaves a node in place.
 */
#include "engine/layout/layout_node_builder.h"

#include "engine/core/log.h"
#include "engine/layout/audio_component.h"
#include "engine/layout/layout_document.h"
#include "engine/layout/layout_fields.h"
#include "engine/layout/layout_node_data.h"
#include "engine/layout/timeline.h"
#include "engine/layout/timeline_data.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_animation.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_component.h"
#include "engine/ui/list_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace engine::layout_build {

using nlohmann::json;
using ui::TextureResType;

namespace {

/// Deeper trees than this are refused rather than risking the stack on a hostile file.
constexpr int MAX_TREE_DEPTH = 64;
/// Layouts inside layouts inside layouts... deeper than this are refused.
constexpr size_t MAX_NESTED_FILES = 16;

template <class E> struct Named {
    const char* name;
    E value;
};

// Builds one tree from one entry. Fields are read through _r, which keeps the first problem and
// hands back fallbacks, so a maker may read several fields in a row and test ok() once. It may
// even return a half-configured node after an error, because tree() checks again and drops it. The
// Context is held by reference and must outlive the Builder.
class Builder {
public:
    Builder(Context& context) : _c(context) {}

    RefPtr<Node> tree(const json& entry, const std::string& where, int depth);
    std::string error() const { return _r.error; }
    bool ok() const { return _r.ok(); }

private:
    using Maker = RefPtr<Node> (Builder::*)(const json&, const std::string&);
    // The widget flag lets tree() cast the made node to ui::Widget without a check, so it may be
    // true only for makers that return a widget. It also decides which kinds a widgets-only
    // document accepts.
    struct Kind {
        const char* name;
        bool widget;
        Maker make;
    };
    static const Kind KINDS[];

    // ---- kinds ---------------------------------------------------------------------------------------
    RefPtr<Node> makeNode(const json&, const std::string&) { return Node::create(); }
    RefPtr<Node> makeSprite(const json& e, const std::string& where);
    RefPtr<Node> makeLayer(const json&, const std::string&) { return Layer::create(); }
    RefPtr<Node> makeColorLayer(const json& e, const std::string& where);
    RefPtr<Node> makeLabel(const json& e, const std::string& where);
    RefPtr<Node> makeParticles(const json& e, const std::string& where);
    RefPtr<Node> makeArmature(const json& e, const std::string& where);
    RefPtr<Node> makeSkeleton(const json& e, const std::string& where);
    RefPtr<Node> makeProjectNode(const json& e, const std::string& where);
    RefPtr<Node> makeWidget(const json&, const std::string&) { return ui::Widget::create(); }
    RefPtr<Node> makeButton(const json& e, const std::string& where);
    RefPtr<Node> makeCheckBox(const json& e, const std::string& where);
    RefPtr<Node> makeImageView(const json& e, const std::string& where);
    RefPtr<Node> makeText(const json& e, const std::string& where);
    RefPtr<Node> makeTextField(const json& e, const std::string& where);
    RefPtr<Node> makeLoadingBar(const json& e, const std::string& where);
    RefPtr<Node> makeSlider(const json& e, const std::string& where);
    RefPtr<Node> makePanel(const json& e, const std::string& where);
    RefPtr<Node> makeScrollView(const json& e, const std::string& where);
    RefPtr<Node> makeListView(const json& e, const std::string& where);

    // ---- shared parts --------------------------------------------------------------------------------
    void panelFields(ui::Layout* panel, const json& e, const std::string& where);
    void scrollFields(ui::ScrollView* view, const json& e, const std::string& where);
    void applyCommon(Node* node, const json& e, const std::string& where);
    void applyWidget(ui::Widget* widget, const json& e, const std::string& where);
    void applyLayoutRules(Node* node, const json& e, const std::string& where);
    void addComponents(Node* node, const json& e, const std::string& where);
    /// A picture field: its name and where it comes from; false when absent or missing (reported).
    bool picture(const json& e, const char* key, const std::string& where, std::string& name,
                 TextureResType& type);
    std::string font(const json& e, const char* key, const std::string& where);
    template <class E>
    E pick(const json& e, const char* key, E fallback, std::initializer_list<Named<E>> names,
           const std::string& where);

    Context& _c;
    layout_fields::Reader _r;
};

// Names are matched exactly, case included: "Sprite" is known, "sprite" is not. A new kind needs a
// maker and a row here, and the row's flag must agree with the type the maker returns.
const Builder::Kind Builder::KINDS[] = {
    {"Node", false, &Builder::makeNode},
    {"Sprite", false, &Builder::makeSprite},
    {"Layer", false, &Builder::makeLayer},
    {"ColorLayer", false, &Builder::makeColorLayer},
    {"Label", false, &Builder::makeLabel},
    {"ParticleSystem", false, &Builder::makeParticles},
    {"Armature", false, &Builder::makeArmature},
    {"SkeletonAnimation", false, &Builder::makeSkeleton},
    {"ProjectNode", false, &Builder::makeProjectNode},
    {"Widget", true, &Builder::makeWidget},
    {"Button", true, &Builder::makeButton},
    {"CheckBox", true, &Builder::makeCheckBox},
    {"ImageView", true, &Builder::makeImageView},
    {"Text", true, &Builder::makeText},
    {"TextField", true, &Builder::makeTextField},
    {"LoadingBar", true, &Builder::makeLoadingBar},
    {"Slider", true, &Builder::makeSlider},
    {"Panel", true, &Builder::makePanel},
    {"ScrollView", true, &Builder::makeScrollView},
    {"ListView", true, &Builder::makeListView},
};

// Extends the path used in error messages by the child's name, or by its zero-based index when it
// has no usable name. Under "root/menu", a child named "play" becomes "root/menu/play" and an
// unnamed third child "root/menu/#2". A child that is not an object also gets its index, since
// find() then gives end(); tree() reports the wrong type afterwards.
std::string childWhere(const std::string& parent, const json& child, size_t index) {
    auto name = child.find("name");
    std::string part = (name != child.end() && name->is_string() && !name->get<std::string>().empty())
                           ? name->get<std::string>()
                           : "#" + std::to_string(index);
    return parent + "/" + part;
}

// Builds the node for one entry and, by calling itself, the nodes of its children. It returns null
// once anything in the walk has failed, so a caller does not get a half-built tree. The kind is
// settled before a node is made, and the entry's own fields are applied before its children are
// built.
RefPtr<Node> Builder::tree(const json& entry, const std::string& where, int depth) {
    if (!entry.is_object()) {
        _r.fail(where, "is not an object");
        return nullptr;
    }
    // The root has depth 0, so depth 64 still builds and 65 is refused. The count starts again at
    // 0 in a nested file; MAX_NESTED_FILES bounds how often that can happen along one branch.
    if (depth > MAX_TREE_DEPTH) {
        _r.fail(where, "is nested deeper than " + std::to_string(MAX_TREE_DEPTH) + " levels");
        return nullptr;
    }
    std::string kindName = _r.string(entry, "kind", "", where);
    if (!_r.ok())
        return nullptr;
    const Kind* kind = nullptr;
    for (const Kind& k : KINDS)
        if (kindName == k.name)
            kind = &k;
    if (!kind) {
        _r.fail(where, kindName.empty() ? std::string("has no \"kind\"")
                                        : "has the unknown kind \"" + kindName + "\"");
        return nullptr;
    }
    // Plain kinds are refused at every level of a widgets-only document, not just at its root.
    // That includes ProjectNode, so nested layouts are never opened in this mode.
    if (_c.widgetsOnly && !kind->widget) {
        _r.fail(where, "is a " + kindName + ", which is not a widget");
        return nullptr;
    }
    RefPtr<Node> node = (this->*kind->make)(entry, where);
    if (!_r.ok() || !node)
        return nullptr;
    if (kind->widget)
        applyWidget(static_cast<ui::Widget*>(node.get()), entry, where);
    // For a ProjectNode, node is the nested file's root, so from here on the including entry's
    // fields override what that file set.
    applyCommon(node.get(), entry, where);
    applyLayoutRules(node.get(), entry, where);
    addComponents(node.get(), entry, where);
    const json& children = _r.array(entry, "children", where);
    // Children are added in file order. A failed child leaves _r in error, which ends this loop
    // and makes each enclosing tree() call return null.
    for (size_t i = 0; i < children.size() && _r.ok(); ++i) {
        RefPtr<Node> child = tree(children[i], childWhere(where, children[i], i), depth + 1);
        if (child)
            node->addChild(child.get());
    }
    return _r.ok() ? node : nullptr;
}

// Maps a text field to an enum value by exact match. Absent, null and empty text give the
// fallback. Other text that is not in the table is an error that lists the accepted names:
// "middle" for "hAlign" is reported as not one of left, center, right.
template <class E>
E Builder::pick(const json& e, const char* key, E fallback, std::initializer_list<Named<E>> names,
                const std::string& where) {
    std::string text = _r.string(e, key, "", where);
    if (text.empty())
        return fallback;
    for (const Named<E>& n : names)
        if (text == n.name)
            return n.value;
    std::string known;
    for (const Named<E>& n : names)
        known += std::string(known.empty() ? "" : ", ") + n.name;
    _r.fail(where + ": \"" + key + "\"", "\"" + text + "\" is not one of " + known);
    return fallback;
}

// Sets type only when it returns true, while name is overwritten on every call, so callers must
// use neither after false. The order of the test keeps an empty name, meaning no picture was asked
// for, from being looked up at all.
bool Builder::picture(const json& e, const char* key, const std::string& where, std::string& name,
                      TextureResType& type) {
    name = _r.string(e, key, "", where);
    if (name.empty() || !_c.assets.picture(name, key))
        return false;
    type = LayoutAssets::isSpriteFrame(name) ? TextureResType::PLIST : TextureResType::LOCAL;
    return true;
}

// Gives the font name, or an empty one when it names a font file that is missing. The widget
// makers take empty as a sign to leave the widget's own font alone. Names that isFontFileName()
// does not accept pass through without a file check.
std::string Builder::font(const json& e, const char* key, const std::string& where) {
    std::string name = _r.string(e, key, "", where);
    // Other names mean the system font, which is always there.
    if (ui::isFontFileName(name) && !_c.assets.file(name, "font"))
        return "";
    return name;
}

// ---- plain nodes -----------------------------------------------------------------------------------------

RefPtr<Node> Builder::makeSprite(const json& e, const std::string& where) {
    std::string name;
    TextureResType type;
    Sprite* sprite = nullptr;
    // A sprite frame and a picture file need different factories. If neither yields a sprite, an
    // empty one is returned below, so the entry's children and layout fields still have a node to
    // go on.
    if (picture(e, "picture", where, name, type))
        sprite =
            type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    // A picture that would not decode has been logged by the texture cache; the node stays in the tree.
    return sprite ? sprite : Sprite::create();
}

RefPtr<Node> Builder::makeColorLayer(const json& e, const std::string& where) {
    Color4B fill = _r.color4(e, "fill", Color4B(255, 255, 255, 255), where);
    Size size = _r.size(e, "size", Size(), where);
    return ColorLayer::create(fill, size.width, size.height);
}

RefPtr<Node> Builder::makeLabel(const json& e, const std::string& where) {
    std::string text = _r.string(e, "text", "", where);
    std::string fontName = font(e, "font", where);
    float fontSize = _r.number(e, "fontSize", 24, where);
    Size dimensions = _r.size(e, "dimensions", Size(), where);
    auto h = pick<TextHAlignment>(e, "hAlign", TextHAlignment::LEFT,
                                  {{"left", TextHAlignment::LEFT},
                                   {"center", TextHAlignment::CENTER},
                                   {"right", TextHAlignment::RIGHT}},
                                  where);
    auto v = pick<TextVAlignment>(e, "vAlign", TextVAlignment::TOP,
                                  {{"top", TextVAlignment::TOP},
                                   {"center", TextVAlignment::CENTER},
                                   {"bottom", TextVAlignment::BOTTOM}},
                                  where);
    Color4B color = _r.color4(e, "textColor", Color4B(255, 255, 255, 255), where);
    if (!_r.ok())
        return nullptr;
    // The name alone picks the factory: a font file goes to createWithTTF, anything else to the
    // system font. The color is set after the fallback below, so it reaches whichever label was
    // kept.
    Label* label = ui::isFontFileName(fontName)
                       ? Label::createWithTTF(text, fontName, fontSize, dimensions, h, v)
                       : Label::createWithSystemFont(text, fontName, fontSize, dimensions, h, v);
    if (!label)
        label = Label::create(); // the font would not load (logged); keep the node
    label->setTextColor(color);
    return label;
}

RefPtr<Node> Builder::makeParticles(const json& e, const std::string& where) {
    std::string file = _r.string(e, "file", "", where);
    // Naming no file is a mistake in the layout and fails the load. A named file that is missing
    // or does not load is an asset problem and leaves a plain node, which keeps the entry's
    // children and position. Armatures and skeletons follow the same split.
    if (_r.ok() && file.empty())
        _r.fail(where, "has no particle \"file\"");
    if (!_r.ok())
        return nullptr;
    ParticleSystem* system = _c.assets.file(file, "particle file") ? ParticleSystem::create(file) : nullptr;
    return system ? static_cast<Node*>(system) : Node::create();
}

RefPtr<Node> Builder::makeArmature(const json& e, const std::string& where) {
    std::string file = _r.string(e, "file", "", where);
    std::string name = _r.string(e, "armature", "", where);
    std::string animation = _r.string(e, "animation", "", where);
    if (_r.ok() && name.empty())
        _r.fail(where, "has no \"armature\" name");
    if (!_r.ok())
        return nullptr;
    Armature* armature = nullptr;
    // The file is optional: without one, the armature is created from its name alone. With one,
    // the chain matters, since the file has to exist and its data be registered before create() is
    // called.
    if (file.empty() || (_c.assets.file(file, "armature file") &&
                         ArmatureDataManager::getInstance().addArmatureFileInfo(file)))
        armature = Armature::create(name);
    if (!armature)
        return Node::create();
    if (!animation.empty())
        armature->getAnimation()->play(animation);
    return armature;
}

RefPtr<Node> Builder::makeSkeleton(const json& e, const std::string& where) {
    std::string file = _r.string(e, "file", "", where);
    std::string atlas = _r.string(e, "atlas", "", where);
    float scale = _r.number(e, "skeletonScale", 1, where);
    std::string animation = _r.string(e, "animation", "", where);
    bool loop = _r.boolean(e, "loop", true, where);
    if (_r.ok() && (file.empty() || atlas.empty()))
        _r.fail(where, "needs a skeleton \"file\" and an \"atlas\"");
    if (!_r.ok())
        return nullptr;
    SkeletonAnimation* skeleton = nullptr;
    if (_c.assets.file(file, "skeleton file"))
        skeleton = SkeletonAnimation::createWithJsonFile(file, atlas, scale);
    if (!skeleton)
        return Node::create();
    if (!animation.empty())
        skeleton->setAnimation(0, animation, loop);
    return skeleton;
}

RefPtr<Node> Builder::makeProjectNode(const json& e, const std::string& where) {
    // Builds another layout file and returns its root as this entry's node; tree() then applies
    // the entry's own fields and children to that root. A malformed nested file fails the
    // including file too, but a missing one just leaves a plain node.
    std::string file = _r.string(e, "file", "", where);
    std::string animation = _r.string(e, "animation", "", where);
    bool loop = _r.boolean(e, "loop", false, where);
    if (_r.ok() && file.empty())
        _r.fail(where, "has no layout \"file\"");
    if (!_r.ok())
        return nullptr;
    // openFiles is the chain from the outermost file down to the one being built. If a.csb
    // includes b.csb and b.csb names a.csb, the chain is a.csb, b.csb and the name is found. Names
    // are compared as written. Using one file twice side by side is allowed, because it is popped
    // after the first use.
    if (std::find(_c.openFiles.begin(), _c.openFiles.end(), file) != _c.openFiles.end()) {
        _r.fail(where,
                "includes \"" + file + "\", which is already being built (a layout may not contain itself)");
        return nullptr;
    }
    // createNode puts the outermost file in the list, so with a limit of 16 a chain can hold that
    // file and 15 nested ones; one more is refused here.
    if (_c.openFiles.size() >= MAX_NESTED_FILES) {
        _r.fail(where, "nests layouts deeper than " + std::to_string(MAX_NESTED_FILES) + " files");
        return nullptr;
    }
    if (!_c.assets.file(file, "nested layout"))
        return Node::create();
    json document;
    std::string reason;
    if (!layout_document::read(file, layout_document::LAYOUT_FORMAT, document, reason)) {
        _r.fail(where, "includes \"" + file + "\": " + reason);
        return nullptr;
    }
    // Pushed once the file has been read, and popped on success and failure alike. A return added
    // between the two would leave the name behind, and a later sibling using the same file would
    // be refused as a cycle.
    _c.openFiles.push_back(file);
    RefPtr<Node> root = buildDocument(document, _c, reason);
    std::shared_ptr<const TimelineData> data;
    // The root test has to come first. A built root proves that the document has a "root" member,
    // because this kind is reachable only when widgetsOnly is false; without that proof,
    // operator[] on this non-const document could insert a null member.
    if (root && document.contains("timeline"))
        data = readTimelineData(document["timeline"], document["root"], file, _c.assets, reason);
    _c.openFiles.pop_back();
    if (!root || (document.contains("timeline") && !data)) {
        _r.fail(where, "includes \"" + file + "\": " + reason);
        return nullptr;
    }
    if (data) {
        // The nested layout keeps its own animation, run on its own root.
        Timeline* timeline = Timeline::create(data);
        root->runAction(timeline);
        // The timeline runs on the root even when no animation is named; only the play() call is
        // skipped. In a nested layout without a timeline, the name has no effect.
        if (!animation.empty())
            timeline->play(animation, loop);
    }
    return root;
}

// ---- widgets ---------------------------------------------------------------------------------------------

RefPtr<Node> Builder::makeButton(const json& e, const std::string& where) {
    ui::Button* button = ui::Button::create();
    // name and type are shared by the reads below. Each block uses them only when its own
    // picture() call returned true, so an absent picture does not pick up the one before it.
    std::string name;
    TextureResType type;
    if (picture(e, "normal", where, name, type))
        button->loadTextureNormal(name, type);
    if (picture(e, "pressed", where, name, type))
        button->loadTexturePressed(name, type);
    if (picture(e, "disabled", where, name, type))
        button->loadTextureDisabled(name, type);
    button->setScale9Enabled(_r.boolean(e, "scale9", false, where));
    // Without this test an absent field would replace the button's own insets with Rect().
    // contains() is also true for a null field, which therefore does set Rect().
    if (e.contains("capInsets"))
        button->setCapInsets(_r.rect(e, "capInsets", Rect(), where));
    button->setPressedActionEnabled(_r.boolean(e, "pressedAction", false, where));
    button->setZoomScale(_r.number(e, "zoomScale", button->getZoomScale(), where));
    const json& title = _r.object(e, "title", where);
    // An absent title and an empty object look the same here and change nothing. Once one member
    // is given, the others get their defaults: {"text": "Play"} is shown in white at the button's
    // own font size.
    if (!title.empty()) {
        const std::string titleWhere = where + ": title";
        std::string fontName = font(title, "font", titleWhere);
        if (!fontName.empty())
            button->setTitleFontName(fontName);
        button->setTitleFontSize(_r.number(title, "fontSize", button->getTitleFontSize(), titleWhere));
        button->setTitleColor(_r.color(title, "color", Color3B::white(), titleWhere));
        button->setTitleText(_r.string(title, "text", "", titleWhere));
    }
    return button;
}

RefPtr<Node> Builder::makeCheckBox(const json& e, const std::string& where) {
    ui::CheckBox* box = ui::CheckBox::create();
    std::string name;
    TextureResType type;
    if (picture(e, "background", where, name, type))
        box->loadTextureBackGround(name, type);
    if (picture(e, "backgroundSelected", where, name, type))
        box->loadTextureBackGroundSelected(name, type);
    if (picture(e, "cross", where, name, type))
        box->loadTextureFrontCross(name, type);
    if (picture(e, "backgroundDisabled", where, name, type))
        box->loadTextureBackGroundDisabled(name, type);
    if (picture(e, "crossDisabled", where, name, type))
        box->loadTextureFrontCrossDisabled(name, type);
    box->setSelected(_r.boolean(e, "selected", false, where));
    return box;
}

RefPtr<Node> Builder::makeImageView(const json& e, const std::string& where) {
    ui::ImageView* image = ui::ImageView::create();
    std::string name;
    TextureResType type;
    if (picture(e, "picture", where, name, type))
        image->loadTexture(name, type);
    image->setScale9Enabled(_r.boolean(e, "scale9", false, where));
    if (e.contains("capInsets"))
        image->setCapInsets(_r.rect(e, "capInsets", Rect(), where));
    return image;
}

RefPtr<Node> Builder::makeText(const json& e, const std::string& where) {
    ui::Text* text = ui::Text::create();
    std::string fontName = font(e, "font", where);
    if (!fontName.empty())
        text->setFontName(fontName);
    text->setFontSize(_r.number(e, "fontSize", text->getFontSize(), where));
    text->setTextColor(_r.color4(e, "textColor", text->getTextColor(), where));
    text->setTextHorizontalAlignment(pick<TextHAlignment>(e, "hAlign", TextHAlignment::LEFT,
                                                          {{"left", TextHAlignment::LEFT},
                                                           {"center", TextHAlignment::CENTER},
                                                           {"right", TextHAlignment::RIGHT}},
                                                          where));
    text->setTextVerticalAlignment(pick<TextVAlignment>(e, "vAlign", TextVAlignment::TOP,
                                                        {{"top", TextVAlignment::TOP},
                                                         {"center", TextVAlignment::CENTER},
                                                         {"bottom", TextVAlignment::BOTTOM}},
                                                        where));
    const json& outline = _r.object(e, "outline", where);
    // An empty object counts as no outline. Giving one member switches it on with the rest
    // defaulted: {"size": 2} makes an opaque black outline of size 2. The shadow below works the
    // same way.
    if (!outline.empty())
        text->enableOutline(_r.color4(outline, "color", Color4B(0, 0, 0, 255), where + ": outline"),
                            _r.integer(outline, "size", 1, where + ": outline"));
    const json& shadow = _r.object(e, "shadow", where);
    if (!shadow.empty()) {
        Vec2 offset = _r.vec2(shadow, "offset", Vec2(2, -2), where + ": shadow");
        text->enableShadow(_r.color4(shadow, "color", Color4B(0, 0, 0, 128), where + ": shadow"),
                           Size(offset.x, offset.y));
    }
    text->setString(_r.string(e, "text", "", where));
    return text;
}

RefPtr<Node> Builder::makeTextField(const json& e, const std::string& where) {
    ui::TextField* field = ui::TextField::create();
    std::string fontName = font(e, "font", where);
    if (!fontName.empty())
        field->setFontName(fontName);
    field->setFontSize(_r.number(e, "fontSize", 24, where));
    field->setPlaceHolder(_r.string(e, "placeholder", "", where));
    if (e.contains("textColor"))
        field->setTextColor(_r.color4(e, "textColor", Color4B(), where));
    if (e.contains("placeholderColor"))
        field->setPlaceHolderColor(_r.color4(e, "placeholderColor", Color4B(), where));
    int maxLength = _r.integer(e, "maxLength", 0, where);
    // Zero, negative and absent lengths leave the limit as the widget was created; only a positive
    // one turns it on.
    if (maxLength > 0) {
        field->setMaxLengthEnabled(true);
        field->setMaxLength(maxLength);
    }
    field->setPasswordEnabled(_r.boolean(e, "password", false, where));
    field->setString(_r.string(e, "text", "", where));
    return field;
}

RefPtr<Node> Builder::makeLoadingBar(const json& e, const std::string& where) {
    ui::LoadingBar* bar = ui::LoadingBar::create();
    std::string name;
    TextureResType type;
    if (picture(e, "picture", where, name, type))
        bar->loadTexture(name, type);
    bar->setScale9Enabled(_r.boolean(e, "scale9", false, where));
    if (e.contains("capInsets"))
        bar->setCapInsets(_r.rect(e, "capInsets", Rect(), where));
    bar->setDirection(pick<ui::LoadingBar::Direction>(
        e, "direction", ui::LoadingBar::Direction::LEFT,
        {{"left", ui::LoadingBar::Direction::LEFT}, {"right", ui::LoadingBar::Direction::RIGHT}}, where));
    bar->setPercent(_r.number(e, "percent", 100, where));
    return bar;
}

RefPtr<Node> Builder::makeSlider(const json& e, const std::string& where) {
    ui::Slider* slider = ui::Slider::create();
    std::string name;
    TextureResType type;
    if (picture(e, "bar", where, name, type))
        slider->loadBarTexture(name, type);
    if (picture(e, "progressBar", where, name, type))
        slider->loadProgressBarTexture(name, type);
    if (picture(e, "ball", where, name, type))
        slider->loadSlidBallTextureNormal(name, type);
    if (picture(e, "ballPressed", where, name, type))
        slider->loadSlidBallTexturePressed(name, type);
    if (picture(e, "ballDisabled", where, name, type))
        slider->loadSlidBallTextureDisabled(name, type);
    slider->setMaxPercent(_r.integer(e, "maxPercent", 100, where));
    slider->setPercent(_r.integer(e, "percent", 0, where));
    return slider;
}

void Builder::panelFields(ui::Layout* panel, const json& e, const std::string& where) {
    using Type = ui::Layout::Type;
    panel->setLayoutType(pick<Type>(
        e, "layoutType", Type::ABSOLUTE,
        {{"absolute", Type::ABSOLUTE}, {"vertical", Type::VERTICAL}, {"horizontal", Type::HORIZONTAL}},
        where));
    panel->setClippingEnabled(_r.boolean(e, "clipping", false, where));
    // An absent or empty background ends the method, so a panel field that does not belong to the
    // background has to be handled above this line.
    const json& bg = _r.object(e, "background", where);
    if (bg.empty())
        return;
    const std::string bgWhere = where + ": background";
    using Fill = ui::Layout::BackGroundColorType;
    panel->setBackGroundColorType(
        pick<Fill>(bg, "fill", Fill::NONE,
                   {{"none", Fill::NONE}, {"solid", Fill::SOLID}, {"gradient", Fill::GRADIENT}}, bgWhere));
    panel->setBackGroundColor(_r.color(bg, "color", Color3B::white(), bgWhere));
    panel->setBackGroundColor(_r.color(bg, "startColor", Color3B::white(), bgWhere),
                              _r.color(bg, "endColor", Color3B::white(), bgWhere));
    // Clamped before the cast, because uint8_t would wrap: 300 becomes 255 here, not 44. Unlike a
    // node's own "opacity", a value out of range is not an error.
    panel->setBackGroundColorOpacity(uint8_t(std::clamp(_r.integer(bg, "opacity", 255, bgWhere), 0, 255)));
    std::string name;
    TextureResType type;
    if (picture(bg, "picture", bgWhere, name, type)) {
        panel->setBackGroundImage(name, type);
        panel->setBackGroundImageScale9Enabled(_r.boolean(bg, "scale9", false, bgWhere));
        if (bg.contains("capInsets"))
            panel->setBackGroundImageCapInsets(_r.rect(bg, "capInsets", Rect(), bgWhere));
    }
}

RefPtr<Node> Builder::makePanel(const json& e, const std::string& where) {
    ui::Layout* panel = ui::Layout::create();
    panelFields(panel, e, where);
    return panel;
}

void Builder::scrollFields(ui::ScrollView* view, const json& e, const std::string& where) {
    panelFields(view, e, where);
    using Dir = ui::ScrollView::Direction;
    view->setDirection(pick<Dir>(e, "direction", Dir::VERTICAL,
                                 {{"none", Dir::NONE},
                                  {"vertical", Dir::VERTICAL},
                                  {"horizontal", Dir::HORIZONTAL},
                                  {"both", Dir::BOTH}},
                                 where));
    view->setBounceEnabled(_r.boolean(e, "bounce", false, where));
    view->setInertiaScrollEnabled(_r.boolean(e, "inertia", true, where));
    view->setScrollBarEnabled(_r.boolean(e, "scrollBar", false, where));
}

RefPtr<Node> Builder::makeScrollView(const json& e, const std::string& where) {
    ui::ScrollView* view = ui::ScrollView::create();
    scrollFields(view, e, where);
    return view;
}

RefPtr<Node> Builder::makeListView(const json& e, const std::string& where) {
    ui::ListView* list = ui::ListView::create();
    scrollFields(list, e, where);
    list->setItemsMargin(_r.number(e, "itemsMargin", 0, where));
    using G = ui::ListView::Gravity;
    list->setGravity(pick<G>(e, "gravity", G::CENTER_HORIZONTAL,
                             {{"left", G::LEFT},
                              {"right", G::RIGHT},
                              {"centerHorizontal", G::CENTER_HORIZONTAL},
                              {"top", G::TOP},
                              {"bottom", G::BOTTOM},
                              {"centerVertical", G::CENTER_VERTICAL}},
                             where));
    return list;
}

// ---- shared properties -----------------------------------------------------------------------------------

void Builder::applyWidget(ui::Widget* widget, const json& e, const std::string& where) {
    // Applied only when present, so that a widget class keeps its own touch default. The setters
    // after it differ: they write a fixed default even when their field is absent.
    if (e.contains("touchEnabled"))
        widget->setTouchEnabled(_r.boolean(e, "touchEnabled", false, where));
    widget->setEnabled(_r.boolean(e, "enabled", true, where));
    widget->setSwallowTouches(_r.boolean(e, "swallowTouches", true, where));
    widget->setFlippedX(_r.boolean(e, "flipX", false, where));
    widget->setFlippedY(_r.boolean(e, "flipY", false, where));
    // On widgets "userData" serves twice: as the callback name here, and as node data bound in
    // applyCommon.
    widget->setCallbackName(_r.string(e, "userData", "", where));
    if (e.contains("size")) {
        // A size given in the file wins over the picture's or the text's natural size.
        widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(_r.size(e, "size", Size(), where));
    }
    // Covers list views too, since they derive from ScrollView. On other widgets "innerSize" is
    // ignored without an error.
    if (auto* scroll = dynamic_cast<ui::ScrollView*>(widget); scroll && e.contains("innerSize"))
        scroll->setInnerContainerSize(_r.size(e, "innerSize", Size(), where));
}

void Builder::applyCommon(Node* node, const json& e, const std::string& where) {
    // Absent fields keep the node's own values: an engine default, or a nested layout's root.
    node->setName(_r.string(e, "name", node->getName(), where));
    node->setTag(_r.integer(e, "tag", node->getTag(), where));
    // Asked of the node and not of the entry's kind, because a ProjectNode entry hands over a
    // nested root that can be of another type. The sprite pointer is found the same way and steers
    // the size, flip and blend steps below.
    bool isWidget = dynamic_cast<ui::Widget*>(node) != nullptr;
    auto* sprite = dynamic_cast<Sprite*>(node);
    // A sprite's size is its picture's; without one the file's size keeps its place in the layout.
    if (e.contains("size") && !isWidget && !(sprite && sprite->getTexture()))
        node->setContentSize(_r.size(e, "size", Size(), where));
    node->setAnchorPoint(_r.vec2(e, "anchor", node->getAnchorPoint(), where));
    node->setPosition(_r.vec2(e, "position", node->getPosition(), where));
    Vec2 scale = _r.scale(e, "scale", Vec2(node->getScaleX(), node->getScaleY()), where);
    node->setScale(scale.x, scale.y);
    if (e.contains("rotation"))
        node->setRotation(_r.number(e, "rotation", 0, where));
    Vec2 skew = _r.vec2(e, "skew", Vec2(node->getSkewX(), node->getSkewY()), where);
    node->setSkewX(skew.x);
    node->setSkewY(skew.y);
    node->setVisible(_r.boolean(e, "visible", node->isVisible(), where));
    node->setLocalZOrder(_r.integer(e, "z", node->getLocalZOrder(), where));
    int opacity = _r.integer(e, "opacity", node->getOpacity(), where);
    // A value out of range makes the file malformed, so 256 fails the load. The clamp is still
    // needed: this method runs on after an error, and the cast would otherwise wrap the value.
    if (_r.ok() && (opacity < 0 || opacity > 255))
        _r.fail(where + ": \"opacity\"", "is not within 0 to 255");
    node->setOpacity(uint8_t(std::clamp(opacity, 0, 255)));
    if (e.contains("color"))
        node->setColor(_r.color(e, "color", Color3B::white(), where));
    if (!isWidget) {
        if (sprite) {
            sprite->setFlippedX(_r.boolean(e, "flipX", sprite->isFlippedX(), where));
            sprite->setFlippedY(_r.boolean(e, "flipY", sprite->isFlippedY(), where));
        }
        std::string userData = _r.string(e, "userData", "", where);
        if (!userData.empty())
            LayoutNodeData::bind(node)->setUserData(userData);
    } else if (e.contains("userData")) {
        LayoutNodeData::bind(node)->setUserData(_r.string(e, "userData", "", where));
    }
    std::string blendName = _r.string(e, "blend", "", where);
    // An unknown name fails on any node. A known one takes effect only on the types tested below
    // and is ignored on others, so a plain node standing in for a missing particle file does not
    // turn its "blend" into a load error.
    if (!blendName.empty()) {
        BlendFunc blend;
        if (!layout_fields::parseBlend(blendName, blend))
            _r.fail(where + ": \"blend\"",
                    "\"" + blendName + "\" is not normal, additive, multiply, screen or opaque");
        else if (sprite)
            sprite->setBlendFunc(blend);
        else if (auto* layer = dynamic_cast<ColorLayer*>(node))
            layer->setBlendFunc(blend);
        else if (auto* label = dynamic_cast<Label*>(node))
            label->setBlendFunc(blend);
        else if (auto* particles = dynamic_cast<ParticleSystem*>(node))
            particles->setBlendFunc(blend);
        else if (auto* armature = dynamic_cast<Armature*>(node))
            armature->setBlendFunc(blend);
        else if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(node))
            skeleton->setBlendFunc(blend);
    }
}

// Reads the edge, margin, percent and stretch rules and stores them in a LayoutComponent on the
// node. Nothing is moved here; the rules wait for a layout pass such as the one fitToVisibleArea
// runs. Without rules, no component is bound.
void Builder::applyLayoutRules(Node* node, const json& e, const std::string& where) {
    const json& rules = _r.object(e, "layout", where);
    if (rules.empty())
        return;
    const std::string rulesWhere = where + ": layout";
    using H = ui::LayoutComponent::HorizontalEdge;
    using V = ui::LayoutComponent::VerticalEdge;
    H h = pick<H>(rules, "horizontal", H::None,
                  {{"none", H::None}, {"left", H::Left}, {"right", H::Right}, {"center", H::Center}},
                  rulesWhere);
    V v = pick<V>(rules, "vertical", V::None,
                  {{"none", V::None}, {"bottom", V::Bottom}, {"top", V::Top}, {"center", V::Center}},
                  rulesWhere);
    // An empty optional means that axis has no percent rule. For "percentPosition": [0.5, null],
    // px holds 0.5 and py stays empty, so further down x is enabled with 0.5 and y is disabled
    // with 0. An absent field leaves both axes disabled.
    std::optional<float> px, py, pw, ph;
    _r.optionalPair(rules, "percentPosition", px, py, rulesWhere);
    _r.optionalPair(rules, "percentSize", pw, ph, rulesWhere);
    const json& margins = _r.object(rules, "margins", rulesWhere);
    const std::string marginsWhere = rulesWhere + ": margins";
    // Checked before binding, so a rule found malformed by now adds no component. The margins and
    // stretch flags are read later; an error there still makes tree() drop the node.
    if (!_r.ok())
        return;
    ui::LayoutComponent* c = ui::LayoutComponent::bindLayoutComponent(node);
    c->setHorizontalEdge(h);
    c->setVerticalEdge(v);
    c->setLeftMargin(_r.number(margins, "left", 0, marginsWhere));
    c->setRightMargin(_r.number(margins, "right", 0, marginsWhere));
    c->setTopMargin(_r.number(margins, "top", 0, marginsWhere));
    c->setBottomMargin(_r.number(margins, "bottom", 0, marginsWhere));
    c->setPositionPercentXEnabled(px.has_value());
    c->setPositionPercentYEnabled(py.has_value());
    c->setPositionPercentX(px.value_or(0));
    c->setPositionPercentY(py.value_or(0));
    c->setPercentWidthEnabled(pw.has_value());
    c->setPercentHeightEnabled(ph.has_value());
    c->setPercentWidth(pw.value_or(0));
    c->setPercentHeight(ph.value_or(0));
    c->setStretchWidthEnabled(_r.boolean(rules, "stretchWidth", false, rulesWhere));
    c->setStretchHeightEnabled(_r.boolean(rules, "stretchHeight", false, rulesWhere));
}

// Adds the entry's components in file order; "audio" is the one type known. A mistake in a
// component fails the whole layout, except for a sound file that cannot be found.
void Builder::addComponents(Node* node, const json& e, const std::string& where) {
    const json& list = _r.array(e, "components", where);
    for (size_t i = 0; i < list.size() && _r.ok(); ++i) {
        const std::string cWhere = where + ": component " + std::to_string(i);
        if (!list[i].is_object()) {
            _r.fail(cWhere, "is not an object");
            return;
        }
        std::string type = _r.string(list[i], "type", "", cWhere);
        std::string name = _r.string(list[i], "name", "", cWhere);
        std::string file = _r.string(list[i], "file", "", cWhere);
        bool loop = _r.boolean(list[i], "loop", false, cWhere);
        float volume = _r.number(list[i], "volume", 1, cWhere);
        if (!_r.ok())
            return;
        if (type != "audio") {
            _r.fail(cWhere, "has the unknown type \"" + type + "\"");
            return;
        }
        if (name.empty() || file.empty()) {
            _r.fail(cWhere, "needs a \"name\" and a sound \"file\"");
            return;
        }
        _c.assets.file(file, "sound"); // a missing sound is reported; the component stays, silent
        // addComponent refuses a name the node already holds, so two sounds on one node need
        // different names. On a ProjectNode, the components its nested file put on the root count
        // as well.
        if (!node->addComponent(AudioComponent::create(name, file, loop, volume)))
            _r.fail(cWhere, "repeats the component name \"" + name + "\"");
    }
}

} // namespace

// Each call has its own Builder, so an error does not carry over from one tree to the next. reason
// is written only on failure, and the path in it starts with "root" even for a "widgetTree"
// document.
RefPtr<Node> buildTree(const json& entry, Context& context, std::string& reason) {
    Builder builder(context);
    RefPtr<Node> root = builder.tree(entry, "root", 0);
    if (!builder.ok()) {
        reason = builder.error();
        return nullptr;
    }
    return root;
}

// Loads the sprite-frame files a document lists; with no list there is nothing to do and it
// succeeds. A missing atlas is reported through assets and skipped, while an entry that is not a
// string fails the document. On success reason ends up empty, whatever it held before.
bool loadAtlases(const json& document, LayoutAssets& assets, std::string& reason) {
    layout_fields::Reader r;
    const json& list = r.array(document, "atlases", "document");
    for (size_t i = 0; i < list.size() && r.ok(); ++i) {
        if (!list[i].is_string()) {
            r.fail("document: atlas " + std::to_string(i), "is not a file name");
            break;
        }
        std::string file = list[i].get<std::string>();
        if (assets.file(file, "sprite-frame atlas"))
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(file);
    }
    reason = r.error;
    return r.ok();
}

// Serves both LayoutLoader::createNode and nested layouts. Atlases go first, because pictures in
// the tree may name frames that they hold.
RefPtr<Node> buildDocument(const json& document, Context& context, std::string& reason) {
    if (!loadAtlases(document, context.assets, reason))
        return nullptr;
    // The switch selects the member as well as the accepted kinds, so a document with just a
    // "root" is refused in widgets-only mode.
    auto root = document.find(context.widgetsOnly ? "widgetTree" : "root");
    if (root == document.end()) {
        reason = context.widgetsOnly ? "no \"widgetTree\"" : "no \"root\" node";
        return nullptr;
    }
    return buildTree(*root, context, reason);
}

} // namespace engine::layout_build
