#pragma once
/// The base of the game's process-wide managers: `SingleTon<T>::getInstance()` gives the one instance of
/// T, built on the first call (thread-safe one-time initialisation) and destroyed at program exit. T
/// befriends SingleTon<T> when its constructor is private.
template <class T> class SingleTon {
public:
    static T* getInstance() {
        static T instance;
        return &instance;
    }

    virtual ~SingleTon() = default;

protected:
    SingleTon() = default;
    SingleTon(const SingleTon&) = delete;
    SingleTon& operator=(const SingleTon&) = delete;
};
