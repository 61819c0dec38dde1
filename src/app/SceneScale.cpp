#include "app/SceneScale.h"

#include <string>

#include "platform/render/RenderQuality.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"

SceneScale::SceneScale(const AppOptions& options, Engine& engine)
    : options_(options), engine_(engine) {
    if (!options.renderScale && engine.Store().HasKey(RenderQuality::kKey)) {
        std::string problem;
        RenderQuality::Get(engine.Store(), &problem);
        if (!problem.empty()) {
            engine.GetLog().Warning(problem);
        }
    }
}

float SceneScale::Next(float lastFrameSeconds) {
    float choice = 1.0f;
    if (options_.renderScale) {
        choice = *options_.renderScale;
    } else if (options_.screenshot.empty()) {
        choice = RenderQuality::Get(engine_.Store());
    }
    if (choice != choice_) {
        choice_ = choice;
        scale_.Fix(choice);
    } else {
        scale_.Observe(lastFrameSeconds);
    }
    return scale_.Current();
}
