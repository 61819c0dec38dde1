#pragma once

#include "app/CommandLine.h"
#include "platform/render/RenderScale.h"

class Engine;

/// The 3D scene's scale for each frame of a front end: the command line's choice for the whole
/// run, or else the stored setting (RenderQuality), looked up every frame so that a change in
/// the settings takes effect at once. A picture is drawn at full scale unless the command line
/// asks otherwise: the automatic scale follows the host's speed and would make it differ from
/// run to run.
class SceneScale {
  public:
    /// Warns once, in the engine's log, of a stored setting the game does not write.
    SceneScale(const AppOptions& options, Engine& engine);

    /// The scale to draw the next frame at, given how long the last one took in seconds.
    float Next(float lastFrameSeconds);

  private:
    const AppOptions& options_;
    Engine& engine_;
    float choice_ = -1.0f;  ///< what scale_ was last set to follow
    RenderScale scale_;
};
