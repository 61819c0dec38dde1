#pragma once

#include <algorithm>
#include <vector>

#include "platform/scene/EngineSystem.h"

class Camera;
class Engine;
class Light;
class MeshRenderer;
class ParticleBurst;
class TrailRenderer;

/// Calmer looks for players who want less motion on the screen. Only looks change: what moves
/// in the game, when and how far, stays as it is.
struct ReducedMotion {
    bool on = false;
    float burstShare = 1.0f;       ///< of a particle burst's pieces thrown (at least one)
    float burstSpeedShare = 1.0f;  ///< of their speed, and they do not spin
    float trailShare = 1.0f;       ///< of a trail's length in time
};

/// What there is to draw in 3D: the active cameras, lights, meshes, trails and bursts of
/// an engine's scene, kept up to date by the components themselves as they come and go. The
/// renderer reads it; game code reaches the main camera through it.
class RenderRegistry final : public EngineSystem {
  public:
    static RenderRegistry& Of(Engine& engine);
    void BeforeLogic(float) override {}
    const ReducedMotion& GetReducedMotion() const { return reducedMotion_; }
    /// From the next burst thrown and the next frame of every trail.
    void SetReducedMotion(const ReducedMotion& looks) { reducedMotion_ = looks; }

    template <class T>
    std::vector<T*>& List();
    template <class T>
    const std::vector<T*>& List() const {
        return const_cast<RenderRegistry*>(this)->List<T>();
    }

  private:
    friend class Camera;
    friend class Light;
    friend class MeshRenderer;
    friend class ParticleBurst;
    friend class TrailRenderer;

    // Registration, called by the components as they become active or stop.
    template <class T>
    void Add(T& item) {
        auto& list = List<T>();
        if (std::find(list.begin(), list.end(), &item) == list.end()) {
            list.push_back(&item);
        }
    }
    template <class T>
    void Remove(T& item) {
        std::erase(List<T>(), &item);
    }

    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<TrailRenderer*> trails_;
    std::vector<ParticleBurst*> bursts_;
    ReducedMotion reducedMotion_;
};

template <>
inline std::vector<Camera*>& RenderRegistry::List<Camera>() {
    return cameras_;
}
template <>
inline std::vector<Light*>& RenderRegistry::List<Light>() {
    return lights_;
}
template <>
inline std::vector<MeshRenderer*>& RenderRegistry::List<MeshRenderer>() {
    return meshes_;
}
template <>
inline std::vector<TrailRenderer*>& RenderRegistry::List<TrailRenderer>() {
    return trails_;
}
template <>
inline std::vector<ParticleBurst*>& RenderRegistry::List<ParticleBurst>() {
    return bursts_;
}
