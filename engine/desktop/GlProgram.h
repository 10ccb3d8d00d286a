// A linked GLSL program with its attribute slots fixed before linking, so vertex layouts can be
// set up once per buffer. A program that fails to build logs the driver's message and draws nothing.
#pragma once

#include <initializer_list>
#include <utility>

#include "engine/desktop/GlApi.h"

namespace engine {

class GlProgram {
public:
    using Attribute = std::pair<GLuint, const char*>;

    GlProgram(const GlApi& gl, const char* name, const char* vertexSource, const char* fragmentSource,
              std::initializer_list<Attribute> attributes);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool ok() const { return program_ != 0; }
    // Makes it current; false when it failed to build.
    bool use() const;
    // -1 for a uniform the driver optimised away (setting it is then a no-op).
    GLint uniform(const char* name) const;

private:
    GLuint compile(GLenum stage, const char* source, const char* name);

    const GlApi& gl_;
    GLuint program_ = 0;
};

} // namespace engine
