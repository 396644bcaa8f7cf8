/*
 * Builds autoreleased skins, so a caller that keeps one must retain it; when the init step fails,
 * the new object is deleted and the caller gets null.
 */
#include "engine/skeleton/skin.h"

#include <cstdio>

namespace engine {

Skin* Skin::create() {
    return createAutoreleased<Skin>();
}

Skin* Skin::createWithSpriteFrame(SpriteFrame* frame) {
    auto* skin = new Skin();
    if (skin->initWithSpriteFrame(frame)) {
        skin->autorelease();
        return skin;
    }
    delete skin;
    return nullptr;
}

Skin* Skin::createWithFile(const std::string& filename) {
    auto* skin = new Skin();
    if (skin->initWithFile(filename)) {
        skin->setDisplayName(filename);
        skin->autorelease();
        return skin;
    }
    delete skin;
    return nullptr;
}

std::string Skin::getDescription() const {
    char buf[96];
    // A long display name is cut so that the text fits 95 characters and the terminator.
    std::snprintf(buf, sizeof buf, "<Skin | Tag = %d | %s>", _tag, _displayName.c_str());
    return buf;
}

} // namespace engine
