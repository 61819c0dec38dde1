#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace detail {
/// "CurrencyManager" for CurrencyManager, without namespaces or template arguments.
std::string SimpleTypeName(const char* mangled);
}  // namespace detail

/// The one instance of a shared service T, reached through Instance(). Its creation step
/// registers the first instance and removes any later duplicate's object; a persistent flavour
/// also detaches its object and keeps it across scene loads.
template <class T>
class SceneSingleton : public Component {
  public:
    /// The registered instance: found in the loaded scene, or created on an object named after
    /// T, when none is registered or the registered one has been destroyed.
    static T* Instance() {
        Ref<T>& registered = instance;
        if (!registered) {
            Engine* engine = Engine::Current();
            if (engine == nullptr) {
                return nullptr;
            }
            registered = engine->GetScene().template FindComponentOfType<T>();
            if (!registered) {
                SceneObject& object =
                    engine->GetScene().CreateObject(detail::SimpleTypeName(typeid(T).name()));
                T& created = object.AddComponent<T>();
                if (!registered) {
                    registered = &created;
                }
            }
        }
        return registered.Get();
    }

  protected:
    /// Whether the instance survives scene loads.
    virtual bool Persist() const = 0;

    /// Subclasses that override this call it first.
    void OnCreate() override {
        if (!instance) {
            instance = static_cast<T*>(this);
            if (Persist()) {
                GetTransform().SetParent(nullptr, true);
                GetScene().KeepAcrossLoads(Object());
            }
        }
        if (instance.Get() != static_cast<T*>(this)) {
            GetScene().Destroy(Object());
        }
    }

    /// The registration; empty until the first one, and again once that instance is destroyed.
    inline static Ref<T> instance;
};

/// A service that survives scene loads.
template <class T>
class PersistentSceneSingleton : public SceneSingleton<T> {
  protected:
    bool Persist() const override { return true; }
};

/// A service that lives and dies with its scene.
template <class T>
class SceneLocalSingleton : public SceneSingleton<T> {
  protected:
    bool Persist() const override { return false; }
};
