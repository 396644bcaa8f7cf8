/*
 * Shows an image on a named bone of a model, reusing the skin in display 0 if there is one; a
 * missing bone or image leaves the model unchanged.
 */
#include "depends/module/makeup/ModelBoneSkin.h"

#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skin.h"

void showPictureOnBone(engine::Armature* model, const std::string& boneName, const std::string& image) {
    engine::Bone* bone = model->getBone(boneName);
    if (!bone)
        return;
    engine::RefPtr<engine::Sprite> picture(engine::Sprite::create(image));
    if (!picture)
        return;
    if (bone->getDisplayCount() > 0) {
        // Selected first, because getDisplayRenderNode gives the node of the display now showing.
        bone->changeDisplayWithIndex(0, true);
        if (auto* skin = dynamic_cast<engine::Skin*>(bone->getDisplayRenderNode())) {
            skin->setSpriteFrame(picture->getSpriteFrame());
            return;
        }
    }
    bone->addDisplay(picture.get(), 0);
    bone->changeDisplayWithIndex(0, true);
}
