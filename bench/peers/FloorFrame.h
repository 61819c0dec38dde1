#pragma once

#include <cstdint>
#include <string>

/// The least a frame of the game must do, for measuring the game against: clear colour and
/// depth, then one blended, textured quad over the whole frame. Needs a current OpenGL 3.3 core
/// context; loads its few functions itself, so that a program built on it links SDL alone.
class FloorFrame {
  public:
    /// Loads the functions, builds the program, the quad and a 256 x 256 texture. False, with
    /// `error`, when the context cannot.
    bool Init(std::string* error);
    ~FloorFrame();

    /// Draws the frame into the bound framebuffer, `width` x `height` pixels.
    void Draw(int32_t width, int32_t height) const;
    /// Waits until the frame is drawn.
    void Finish() const;
    /// Writes the frame just drawn as an RGB PNG; false with `error` on failure.
    bool WritePicture(const std::string& path, int32_t width, int32_t height,
                      std::string* error) const;

  private:
    struct Api;
    Api* gl_ = nullptr;
    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned texture_ = 0;
};
