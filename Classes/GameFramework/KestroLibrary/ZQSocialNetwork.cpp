/*
 * Saves a picture to the album, then reads the saved picture's path from the settings store and
 * passes it to the JNI bridge, so sharing starts only after the save callback reports success.
 */
#include "GameFramework/KestroLibrary/ZQSocialNetwork.h"

#include "GameFramework/KestroLibrary/ZQSocialNetworkJNI.h"
#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "engine/io/settings_store.h"

ZQSocialNetwork* ZQSocialNetwork::m_pInstance = nullptr;

namespace {

constexpr const char* SHARE_FOLDER = "share";
constexpr const char* KEY_SHARE_PATH = "ShareAndroid";

} // namespace

ZQSocialNetwork* ZQSocialNetwork::getInstance() {
    if (!m_pInstance)
        m_pInstance = new ZQSocialNetwork(); // lives as long as the process
    return m_pInstance;
}

void ZQSocialNetwork::shareWithImage(engine::Image* image) {
    ZQSystemFunction().saveToAlbum(
        image,
        [](bool saved) {
            if (!saved)
                return;
            // The callback brings only a success flag, so the path comes from this settings key;
            // an empty value ends the share silently.
            const std::string path = engine::SettingsStore::getInstance().getStringForKey(KEY_SHARE_PATH, "");
            if (!path.empty())
                ZQSocialNetworkJNI::getInstance()->shareWithImage(path);
        },
        SHARE_FOLDER);
}
