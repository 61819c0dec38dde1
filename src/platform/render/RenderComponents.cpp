// Registration of the simple drawable components with the engine's render registry.
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/scene/Engine.h"

void Light::OnActivate() { RenderRegistry::Of(GetEngine()).Add(*this); }
void Light::OnDeactivate() { RenderRegistry::Of(GetEngine()).Remove(*this); }

void MeshRenderer::OnActivate() { RenderRegistry::Of(GetEngine()).Add(*this); }
void MeshRenderer::OnDeactivate() { RenderRegistry::Of(GetEngine()).Remove(*this); }
