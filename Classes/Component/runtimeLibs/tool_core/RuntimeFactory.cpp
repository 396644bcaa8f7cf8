#include "Component/runtimeLibs/tool_core/RuntimeFactory.h"

#include "Component/runtimeLibs/tool_core/Effect.h"
#include "Component/runtimeLibs/tool_core/OperateLogic.h"

#include <algorithm>

RuntimeFactory* RuntimeFactory::getInstance() {
    // Built on the first call, so a ClassBootLoader in any source file finds it whatever the order in which
    // source files are initialised.
    static RuntimeFactory* instance = [] {
        auto* factory = new RuntimeFactory();
        factory->registRuntime<Effect>("Effect");
        factory->registRuntime<OperateLogic>("OperateLogic");
        registerBuiltInRuntimes(*factory);
        return factory;
    }();
    return instance;
}

void RuntimeFactory::registCreator(const std::string& name, Creator creator) {
    if (creator)
        _creators.emplace(name, creator); // emplace keeps an existing entry: the first registration wins
}

engine::Ref* RuntimeFactory::getRuntimeByName(const std::string& name) const {
    auto it = _creators.find(name);
    return it == _creators.end() ? nullptr : it->second();
}

std::vector<std::string> RuntimeFactory::getRegisteredNames() const {
    std::vector<std::string> names;
    names.reserve(_creators.size());
    for (const auto& [name, creator] : _creators)
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}
