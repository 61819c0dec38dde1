#include "platform/render/RenderRegistry.h"

#include <memory>

#include "platform/scene/Engine.h"

RenderRegistry& RenderRegistry::Of(Engine& engine) {
    if (auto* registry = engine.FindSystem<RenderRegistry>()) {
        return *registry;
    }
    return engine.AddSystem(std::make_unique<RenderRegistry>());
}
