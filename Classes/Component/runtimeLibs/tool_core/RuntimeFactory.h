#pragma once
/// Makes effects and operate logics from the class names that the tool tables give. Every class is
/// registered under its own name; each lookup makes a new autoreleased object (nothing is cached). The
/// factory hands out the common base `engine::Ref`; callers ask for the kind they expect with
/// `getRuntimeByName<T>`, so a name of the wrong kind reads as not registered instead of being
/// miscast. One instance, made on first use (with every built-in class registered) and never freed.
#include "engine/core/ref.h"

#include <string>
#include <unordered_map>
#include <vector>

/// The one creator function of a registered class: its `createRuntime()`.
template <class T> struct CreateDynamic {
    static engine::Ref* CreateDynamicClass() { return T::createRuntime(); }
};

class RuntimeFactory {
public:
    using Creator = engine::Ref* (*)();

    static RuntimeFactory* getInstance();

    /// Registers T under name; a name already taken keeps its first class.
    template <class T> void registRuntime(const std::string& name) {
        registCreator(name, &CreateDynamic<T>::CreateDynamicClass);
    }
    void registCreator(const std::string& name, Creator creator);

    /// A new object of the class registered under name, or null (no log) when the name is unknown or the
    /// object's init failed.
    engine::Ref* getRuntimeByName(const std::string& name) const;
    /// The same, as the kind the caller expects; null when the registered class is of another kind.
    template <class T> T* getRuntimeByName(const std::string& name) const {
        return dynamic_cast<T*>(getRuntimeByName(name));
    }
    bool isRegistered(const std::string& name) const { return _creators.count(name) != 0; }
    /// Every registered name, sorted byte-wise.
    std::vector<std::string> getRegisteredNames() const;

private:
    RuntimeFactory() = default;
    std::unordered_map<std::string, Creator> _creators;
};

/// Constructing one registers its class: for classes outside the built-in table (a game may add its
/// own from a static initialiser of its source file).
template <class T> class ClassBootLoader {
public:
    explicit ClassBootLoader(const std::string& name) {
        RuntimeFactory::getInstance()->registRuntime<T>(name);
    }
};

/// Registers every built-in effect and logic class, in table order (RuntimeRegistry.cpp). Called once by
/// the factory when it is made, so registration does not depend on static initialisers being linked in.
void registerBuiltInRuntimes(RuntimeFactory& factory);
