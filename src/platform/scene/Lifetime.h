#pragma once

#include <memory>

/// Base of everything a weak handle can point at: scene objects and components. The token dies
/// when the target is destroyed, which is what lets a `Ref` read empty instead of dangling, and
/// what every subscription and callback of the engine checks before it calls a receiver.
class Lifetime {
  public:
    Lifetime() : token_(NewToken()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    /// False once the engine has destroyed this target (at the end of the frame of its doom).
    bool IsAlive() const { return token_ != nullptr; }
    std::weak_ptr<const char> Token() const { return token_; }

  protected:
    /// Never deleted through this base, so it adds no table of virtual functions to a component
    /// (whose own comes with its RoutineOwner) or a scene object.
    ~Lifetime() = default;
    /// Called by the owner exactly when the target is destroyed; every `Ref` to it reads empty.
    void EndLifetime() { token_.reset(); }

  private:
    /// A token whose block comes from SceneMemory: the game makes and ends a component with
    /// every tween, and the general heap would be asked for one each time.
    static std::shared_ptr<char> NewToken();

    std::shared_ptr<char> token_;
};
