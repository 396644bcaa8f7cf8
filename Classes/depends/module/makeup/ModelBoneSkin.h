#pragma once
/// The picture swap that the make-up and spa base layers share: a bone of the model shows a picture file.
#include <string>

namespace engine {
class Armature;
}

/// Makes the bone show the picture as its display 0: an existing skin takes the picture's frame, otherwise
/// the picture is added as display 0. A missing bone or picture changes nothing.
void showPictureOnBone(engine::Armature* model, const std::string& boneName, const std::string& image);
