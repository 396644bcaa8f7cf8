#include "GameFramework/KestroLibrary/NoBannerNode.h"

#include "GameFramework/KestroLibrary/ZQAdsManager.h"
#include "depends/component/data/TBXManager.h"

int NoBannerNode::_iBannerCount = 0;

NoBannerNode* NoBannerNode::create() {
    return engine::createAutoreleased<NoBannerNode>();
}

void NoBannerNode::onEnter() {
    engine::Node::onEnter();
    ++_iBannerCount;
    updateBannerVisibility();
}

void NoBannerNode::onExit() {
    --_iBannerCount;
    updateBannerVisibility();
    engine::Node::onExit();
}

void NoBannerNode::updateBannerVisibility() {
    ZQAdsManager* ads = ZQAdsManager::getInstance();
    if (!TBXManager::getInstance()->shouldShowAds()) {
        ads->setBannerVisibility(false);
        return;
    }
    ads->setBannerVisibility(_iBannerCount < 1);
    if (_iBannerCount <= 0)
        ads->showBannerAds();
}
