#pragma once

#include <memory>

namespace sunbed {

/// A reference to a scene object or a component that reads as empty once its target is destroyed.
/// Only the scene owns objects and components; a Ref never keeps its target alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// Refers to a live object or component (null gives an empty reference).
    Ref(T* target) : raw_(target) {
        if (target) {
            if (auto owner = target->weak_from_this().lock()) weak_ = std::shared_ptr<T>(owner, target);
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or null once it has been destroyed.
    T* get() const { return weak_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* raw_ = nullptr;
    std::weak_ptr<T> weak_;
};

}  // namespace sunbed
