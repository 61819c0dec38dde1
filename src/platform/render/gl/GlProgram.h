#pragma once

#include <string>

#include "platform/render/gl/GlApi.h"

/// A linked shader program; attribute locations are bound in the order of `attributes`.
class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    /// Compiles and links; on failure `error` holds the compiler's words.
    bool Build(const GlApi& gl, const char* vertex, const char* fragment,
               std::initializer_list<const char*> attributes, std::string* error);
    GLuint Id() const { return id_; }
    GLint Uniform(const char* name) const { return gl_->GetUniformLocation(id_, name); }

  private:
    const GlApi* gl_ = nullptr;
    GLuint id_ = 0;
};
