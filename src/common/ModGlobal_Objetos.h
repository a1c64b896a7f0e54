// The main module's global objects that create themselves on first use: any reference after a
// release gives a fresh object. Holds the main data-access object; others join it here.
#pragma once
#include "data/DB_Dll.h"
#include <memory>

namespace ModGlobal {

// A global that creates its object when first used and after each Release.
template <class T>
class AutoNew {
public:
    constexpr AutoNew() = default;
    AutoNew(const AutoNew&) = delete;
    AutoNew& operator=(const AutoNew&) = delete;

    T& operator*() { return Get(); }
    T* operator->() { return &Get(); }
    T& Get() {
        if (!object_) object_ = std::make_unique<T>();
        return *object_;
    }
    // True while an object exists (a release ends it).
    bool Exists() const { return object_ != nullptr; }
    void Release() { object_.reset(); }

private:
    std::unique_ptr<T> object_;
};

// The main connection's data-access object.
extern AutoNew<DB_Dll> gDB;

}  // namespace ModGlobal
