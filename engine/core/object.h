#pragma once
// Base of everything that lives in the node tree (nodes and components), and the weak handle that
// knows when its object has been destroyed.
#include <memory>

namespace engine {

class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    // A copy is a new object with its own life.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { *alive_ = false; }

    // True from the moment the engine starts destroying the object.
    bool IsDestroyed() const { return !*alive_; }

protected:
    void MarkDestroyed() { *alive_ = false; }

private:
    template <class T>
    friend class Handle;
    std::shared_ptr<bool> alive_;
};

// A weak reference to a node or component: Get() answers nullptr once the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : ptr_(object) {  // NOLINT: implicit on purpose, like a pointer
        if (object) alive_ = static_cast<const Object*>(object)->alive_;
    }

    T* Get() const {
        auto alive = alive_.lock();
        return alive && *alive ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the handle was given an object that has been destroyed since.
    bool IsDestroyed() const { return ptr_ && !Get(); }
    bool operator==(const Handle& o) const { return ptr_ == o.ptr_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> alive_;
};

}  // namespace engine
