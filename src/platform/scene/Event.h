#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/scene/Lifetime.h"

/// A multicast callback list. Raising runs a snapshot of the subscribers, in the order they
/// subscribed, so a subscriber may subscribe or unsubscribe anything while it runs. A receiver
/// leaves with the same receiver and method it joined with; a pair that joined twice runs twice
/// and leaves once per unsubscribe, the latest first.
///
/// A receiver that is a component or scene object (a `Lifetime`) is checked at every call: once
/// it has been destroyed it is skipped, never called, and its entry is dropped at the next
/// change of the list. Other receivers (plain objects, free functions) must leave before they
/// go.
template <class... Args>
class Event {
  public:
    Event() : entries_(std::make_shared<List>()) {}

    template <class R>
    void Subscribe(R* receiver, void (R::*method)(Args...)) {
        DropDead();
        Mutable().push_back(MakeEntry(receiver, method));
    }
    template <class R>
    void Unsubscribe(R* receiver, void (R::*method)(Args...)) {
        Remove(MakeEntry(receiver, method));
    }
    void Subscribe(void (*function)(Args...)) {
        DropDead();
        Mutable().push_back(MakeEntry(function));
    }
    void Unsubscribe(void (*function)(Args...)) { Remove(MakeEntry(function)); }

    /// Runs every subscriber of the moment of the call. Allocates nothing.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = entries_;
        for (const Entry& entry : *snapshot) {
            if (!entry.Dead()) {
                entry.call(entry, args...);
            }
        }
    }

    /// Subscribers, counting destroyed ones not yet dropped.
    size_t Count() const { return entries_->size(); }
    bool Empty() const { return entries_->empty(); }
    void Clear() { entries_ = std::make_shared<List>(); }

  private:
    struct Dummy {
        void Method();
    };
    using Key = std::array<char, sizeof(void (Dummy::*)())>;

    struct Entry {
        void* receiver = nullptr;
        Key key{};
        void (*call)(const Entry&, Args...) = nullptr;
        std::weak_ptr<const char> token;  ///< the receiver's, when it is a Lifetime
        bool guarded = false;

        bool Dead() const { return guarded && token.expired(); }
        bool SameAs(const Entry& other) const {
            return receiver == other.receiver && key == other.key && call == other.call && !Dead();
        }
    };
    using List = std::vector<Entry>;

    template <class R>
    static Entry MakeEntry(R* receiver, void (R::*method)(Args...)) {
        using Method = void (R::*)(Args...);
        static_assert(sizeof(Method) <= sizeof(Key), "member pointer too large for an event key");
        Entry entry;
        entry.receiver = receiver;
        if constexpr (std::is_base_of_v<Lifetime, R>) {
            if (receiver != nullptr) {
                entry.token = static_cast<const Lifetime*>(receiver)->Token();
                entry.guarded = true;
            }
        }
        std::memcpy(entry.key.data(), &method, sizeof(Method));
        entry.call = [](const Entry& self, Args... args) {
            Method m;
            std::memcpy(&m, self.key.data(), sizeof(Method));
            (static_cast<R*>(self.receiver)->*m)(args...);
        };
        return entry;
    }

    static Entry MakeEntry(void (*function)(Args...)) {
        using Function = void (*)(Args...);
        static_assert(sizeof(Function) <= sizeof(Key));
        Entry entry;
        std::memcpy(entry.key.data(), &function, sizeof(Function));
        entry.call = [](const Entry& self, Args... args) {
            Function f;
            std::memcpy(&f, self.key.data(), sizeof(Function));
            f(args...);
        };
        return entry;
    }

    // Copy on write: a raise in progress keeps iterating the list it started with.
    List& Mutable() {
        if (entries_.use_count() > 1) {
            entries_ = std::make_shared<List>(*entries_);
        }
        return *entries_;
    }

    void DropDead() {
        const auto dead = [](const Entry& e) { return e.Dead(); };
        if (std::any_of(entries_->begin(), entries_->end(), dead)) {
            std::erase_if(Mutable(), dead);
        }
    }

    void Remove(const Entry& entry) {
        DropDead();
        for (size_t i = entries_->size(); i-- > 0;) {
            if ((*entries_)[i].SameAs(entry)) {
                List& list = Mutable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::shared_ptr<List> entries_;
};
