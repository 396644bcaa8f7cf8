#include "GameFramework/KestroLibrary/ZQAdsManager.h"

#include "engine/core/log.h"

namespace {

// The native ad's size in points, as the Java side lays it out.
constexpr int NATIVE_AD_WIDTH = 600;
constexpr int NATIVE_AD_HEIGHT = 640;

} // namespace

ZQAdsManager* ZQAdsManager::getInstance() {
    static ZQAdsManager* instance = new ZQAdsManager(); // lives as long as the process
    return instance;
}

void ZQAdsManager::setGamePrepared(bool prepared) {
    ZQAdsManagerJNI::getInstance()->setGamePrepared(prepared);
}

void ZQAdsManager::preload() {
    engine::log(" ZQAdsManager --------------------> preload");
    ZQAdsManagerJNI::getInstance()->preload();
}

void ZQAdsManager::showBannerAds() {
    ZQAdsManagerJNI::getInstance()->showBannerAds();
}

void ZQAdsManager::showNativeAds(int a, int b) {
    ZQAdsManagerJNI::getInstance()->showNativeAds(a, b, NATIVE_AD_WIDTH, NATIVE_AD_HEIGHT);
}

void ZQAdsManager::hideNativeAds() {
    ZQAdsManagerJNI::getInstance()->hideNativeAds();
}

void ZQAdsManager::showFullAds(const char* placement) {
    ZQAdsManagerJNI::getInstance()->showInterstitialAds(placement);
}

void ZQAdsManager::showCrosspromoAds() {
    ZQAdsManagerJNI::getInstance()->showCrosspromoAds();
}

bool ZQAdsManager::showRewardAds() {
    if (!ZQAdsManagerJNI::getInstance()->showRewardedAds())
        return false;
    ++_lastRewardRequest;
    return true;
}

void ZQAdsManager::setBannerVisibility(bool visible) {
    ZQAdsManagerJNI::getInstance()->setVisible(visible);
}

void ZQAdsManager::removeBannerAds() {
    ZQAdsManagerJNI::getInstance()->removeBannerAds();
}

void ZQAdsManager::setLayout(LAYOUT_TYPE layout) {
    ZQAdsManagerJNI::getInstance()->setLayout(layout);
}

void ZQAdsManager::setDebugMode(bool debug) {
    ZQAdsManagerJNI::getInstance()->setDebugMode(debug);
}

void ZQAdsManager::setAdsActive(bool active) {
    ZQAdsManagerJNI::getInstance()->setAdsActive(active);
}

bool ZQAdsManager::isRewardAvailable() {
    return ZQAdsManagerJNI::getInstance()->isRewardAvailable();
}

bool ZQAdsManager::isAdsVersionPack() {
    return ZQAdsManagerJNI::getInstance()->isAdsVersionPack();
}

void ZQAdsManager::showExit(std::function<void(bool)> callback) {
    ZQAdsManagerJNI::getInstance()->showExit(callback);
}
