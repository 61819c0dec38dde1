/*
 * Fetches the engine's registry by type, for components and renderer alike.
 */
#include "platform/render/RenderRegistry.h"

#include "platform/scene/Engine.h"

RenderRegistry& RenderRegistry::Of(Engine& engine) { return engine.SystemOf<RenderRegistry>(); }
