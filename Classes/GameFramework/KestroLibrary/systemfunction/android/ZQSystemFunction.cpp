#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"

#include "GameFramework/KestroLibrary/BridgeLog.h"
#include "GameFramework/KestroLibrary/systemfunction/android/SystemFunctionManager.h"
#include "GameFramework/KestroLibrary/utils/FileUtility.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "engine/render/image.h"

#include <cstdint>
#include <mutex>

namespace {

constexpr const char* KEY_SHARE_PATH = "ShareAndroid";

/// Runs f on the manager while Java cannot destroy it.
template <class F> auto withManager(F f) {
    std::lock_guard lock(SystemFunctionManager::instanceMutex());
    return f(*SystemFunctionManager::getInstance());
}

/// Wall-clock milliseconds since the epoch, in 64 bits, through the engine's clock seam.
int64_t wallClockMillis() {
    return engine::Clock::nowMilliseconds();
}

} // namespace

void ZQSystemFunction::sendEmail(const char* subject, const char* body) {
    withManager([&](SystemFunctionManager& m) { m.sendEmail(subject, body); });
}

void ZQSystemFunction::sendEmailAndFilePic(const char* subject, const char* body, const char* filePath) {
    withManager([&](SystemFunctionManager& m) {
        m.sendEmailAndFilePic(subject ? subject : "", body ? body : "", filePath ? filePath : "");
    });
}

void ZQSystemFunction::popAlertDialog(const char* title, const char* message) {
    withManager([&](SystemFunctionManager& m) { m.popAlertDialog(title, message); });
}

bool ZQSystemFunction::checkNetworkAvailable() {
    return withManager([](SystemFunctionManager& m) { return m.checkNetworkAvailable(); });
}

bool ZQSystemFunction::isTablet() {
    return withManager([](SystemFunctionManager& m) { return m.isTabletAvailable(); });
}

void ZQSystemFunction::saveToAlbum(engine::Image* image, std::function<void(bool)> done, std::string folder) {
    const std::string sd = getSDCardPath();
    if (sd.empty()) {
        // Without a storage path the folder would be made at the root of the file system.
        bridgeLog("ZQSystemFunction::saveToAlbum() failed! no storage path");
        if (done)
            done(false);
        return;
    }
    const std::string dir = sd + "/" + folder;
    FileUtility::createDirectory(dir.c_str());
    const std::string path = dir + "/" + std::to_string(wallClockMillis()) + ".png";
    engine::log("1234%s", path.c_str());

    bool saved = false;
    if (image)
        saved = image->saveToFile(path);
    else
        bridgeLog("ZQSystemFunction::saveToAlbum() failed! no image");
    // Only a photo that is on disk is recorded for sharing and shown to the gallery.
    if (saved)
        engine::SettingsStore::getInstance().setStringForKey(KEY_SHARE_PATH, path);
    if (done)
        done(saved);
    if (saved)
        refreshDCIM(path);
}

int ZQSystemFunction::listAssetFiles(const std::string& folder) {
    return withManager([&](SystemFunctionManager& m) { return m.listAssetFiles(folder); });
}

void ZQSystemFunction::showMoreGame() {
    withManager([](SystemFunctionManager& m) { m.showMoreGame(); });
}

void ZQSystemFunction::showPrivacy() {
    withManager([](SystemFunctionManager& m) { m.showPrivacy(); });
}

void ZQSystemFunction::showOfficalWebsite() {
    withManager([](SystemFunctionManager& m) { m.showOfficalWebsite(); });
}

void ZQSystemFunction::showNewsBlast(NewsBlastMode /*mode*/) {
    engine::log("void ZQSystemFunction::showNewsBlast(NewsBlastMode)");
    withManager([](SystemFunctionManager& m) { m.doNewsBlast(); });
}

void ZQSystemFunction::makeToast(const char* /*text*/) {}

void ZQSystemFunction::refreshDCIM(const std::string& path) {
    engine::log("void ZQSystemFunction::refreshDCIM(const std::string&)");
    withManager([&](SystemFunctionManager& m) { m.refreshDCIM(path); });
}

void ZQSystemFunction::rateUs() {
    withManager([](SystemFunctionManager& m) { m.rateUs(); });
}

void ZQSystemFunction::goToStoreAndRateUs() {
    withManager([](SystemFunctionManager& m) { m.rating(); });
}

void ZQSystemFunction::rating() {
    withManager([](SystemFunctionManager& m) { m.rating(); });
}

void ZQSystemFunction::go2MarketDetail(std::function<void()> onRatingResult) {
    withManager([&](SystemFunctionManager& m) { m.go2MarketDetail(std::move(onRatingResult)); });
}

void ZQSystemFunction::contactUs() {
    withManager([](SystemFunctionManager& m) { m.contactUs(); });
}

float ZQSystemFunction::densityScale() {
    return withManager([](SystemFunctionManager& m) { return m.densityScale(); });
}

void ZQSystemFunction::setMultipleTouchEnabled(bool enabled) {
    withManager([&](SystemFunctionManager& m) { m.setMultipleTouchEnabled(enabled); });
}

bool ZQSystemFunction::isMultipleTouchEnabled() {
    return withManager([](SystemFunctionManager& m) { return m.isMultipleTouchEnabled(); });
}

std::string ZQSystemFunction::getAppVersionString() {
    return withManager([](SystemFunctionManager& m) { return m.getAppVersionString(); });
}

std::string ZQSystemFunction::getSDCardPath() {
    return withManager([](SystemFunctionManager& m) { return m.getSdCardPath(); });
}
