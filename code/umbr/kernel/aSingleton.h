#pragma once
#include "umbr/kernel/a_log.h"

#include <cassert>

// Holder of one instance per T: the constructor of T registers it, the
// destructor clears it. getSingleton() logs and returns null when none exists.
template <typename T>
class aSingleton {
public:
    aSingleton()
    {
        // T is not built yet here: keep the base pointer and cast on access.
        assert(ms_Singleton == nullptr);
        ms_Singleton = this;
    }
    virtual ~aSingleton() { ms_Singleton = nullptr; }
    aSingleton(const aSingleton&) = delete;
    aSingleton& operator=(const aSingleton&) = delete;

    static T* getSingleton()
    {
        if (!ms_Singleton) {
            std::string location = a_sourceLocation(__FILE__, __LINE__);
            a_log("%s: %s %s", __PRETTY_FUNCTION__, "ms_Singleton", location.c_str());
        }
        return static_cast<T*>(ms_Singleton);
    }

private:
    static inline aSingleton* ms_Singleton = nullptr;
};
