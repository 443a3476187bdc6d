#pragma once

#include <memory>

namespace engine {

// Base of everything others may refer to without owning: scene objects, components, scene services.
// A WeakRef to it reads null once the target has expired, so no slot or handle can dangle.
// Owners call Expire() just before tearing the object down, so handles already read null
// while derived destructors run.
class Trackable {
public:
    Trackable() : _token(std::make_shared<char>(0)) {}
    // A copy is a new object with a life of its own.
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    bool Expired() const { return _token == nullptr; }
    std::weak_ptr<void> Token() const { return _token; }

protected:
    void Expire() { _token.reset(); }

private:
    std::shared_ptr<void> _token;
};

// A non-owning handle to a T that reads null once the T has expired or been destroyed.
// T need not derive from Trackable itself: any T whose dynamic type does is tracked
// (use WeakRef<T>::To, which finds the Trackable by dynamic_cast); otherwise use it only
// for objects that outlive the handle.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}

    static WeakRef To(T* target) {
        WeakRef ref;
        if (!target) return ref;
        ref._target = target;
        if (auto* tracked = dynamic_cast<const Trackable*>(target)) {
            ref._token = tracked->Token();
            ref._tracked = true;
        }
        return ref;
    }

    T* Get() const {
        if (!_target) return nullptr;
        if (_tracked && _token.expired()) return nullptr;
        return _target;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Same target, whether or not it is still alive.
    bool Refers(const T* other) const { return _target == other; }
    void Reset() { *this = WeakRef(); }

    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.Get() == b.Get(); }

private:
    T* _target = nullptr;
    std::weak_ptr<void> _token;
    bool _tracked = false;
};

}  // namespace engine
