#pragma once
/// The base of the game's process-wide managers: `SingleTon<T>::getInstance()` gives the one instance of
/// T, built on the first call (thread-safe) and destroyed at the end of the run (engine/core/teardown.h),
/// so that a launch in the same process finds a new one, as a new process would. T befriends
/// SingleTon<T> when its constructor is private.
#include "engine/core/teardown.h"

#include <mutex>

template <class T> class SingleTon {
public:
    static T* getInstance() {
        std::lock_guard<std::mutex> lock(s_mutex);
        if (!s_instance) {
            s_instance = new T();
            engine::atTeardown([] {
                T* gone = nullptr;
                {
                    std::lock_guard<std::mutex> relock(s_mutex);
                    std::swap(gone, s_instance);
                }
                delete gone;
            });
        }
        return s_instance;
    }

    virtual ~SingleTon() = default;

protected:
    SingleTon() = default;
    SingleTon(const SingleTon&) = delete;
    SingleTon& operator=(const SingleTon&) = delete;

private:
    static inline T* s_instance = nullptr;
    static inline std::mutex s_mutex;
};
