#include "Component/helper/GameHelper.h"

GameHelper* GameHelper::_pHelper = nullptr;

GameHelper* GameHelper::getInstance() {
    // Kept for the life of the process: screens reach it from callbacks until the very end.
    if (!_pHelper)
        _pHelper = new GameHelper();
    return _pHelper;
}
