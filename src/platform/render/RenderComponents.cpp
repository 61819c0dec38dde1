// Registration of the simple drawable components with the engine's render registry.
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/Engine.h"

void Light::AttachToEngine() { RenderRegistry::Of(GetEngine()).Add(*this); }
void Light::DetachFromEngine() { RenderRegistry::Of(GetEngine()).Remove(*this); }

void MeshRenderer::AttachToEngine() { RenderRegistry::Of(GetEngine()).Add(*this); }
void MeshRenderer::DetachFromEngine() { RenderRegistry::Of(GetEngine()).Remove(*this); }
