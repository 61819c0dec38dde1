#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Assert.h"
#include "platform/scene/Lifetime.h"

/// A weak handle: reads as empty once its target has been destroyed, so it may be kept across
/// frames where a raw pointer may not.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads as "no target".
    Ref(T* target)          // NOLINT(google-explicit-constructor): handles are made from targets.
        : target_(target),
          token_(target != nullptr ? target->Token() : std::weak_ptr<const char>{}) {}
    Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(other.Get()) {}  // NOLINT(google-explicit-constructor)

    /// The target, or nullptr when there is none or it has been destroyed.
    T* Get() const { return token_.expired() ? nullptr : target_; }
    /// The target; a debug build stops with the handle's type named when there is none.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref{}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    T* Checked() const {
        T* target = Get();
#ifndef NDEBUG
        if (target == nullptr) {
            detail::EmptyRefDereferenced(typeid(T));
        }
#endif
        return target;
    }

    T* target_ = nullptr;
    std::weak_ptr<const char> token_;
};
