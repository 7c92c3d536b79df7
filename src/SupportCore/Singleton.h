#pragma once

#include "SupportCore/Exception.h"

// Publishes one instance of the interface `T` to the whole process for as long as the holder lives. It owns nothing
// and takes no lock: holders come and go under one of the library's mutexes. `T::typeName` names it in error texts.
template <typename T>
class Singleton {
public:
    explicit Singleton(T* instance) {
        if (!instance) throw Exception("Singleton") << "NULL instance";
        if (instance_) throw Exception("Singleton") << "instance already set";
        instance_ = instance;
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    ~Singleton() { instance_ = nullptr; }

    static bool isSet() { return instance_ != nullptr; }

    static T* getInstance() {
        if (!instance_) throw Exception("Singleton::getInstance()") << "NULL instance of " << T::typeName;
        return instance_;
    }

private:
    static inline T* instance_ = nullptr;
};
