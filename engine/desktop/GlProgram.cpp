/*
 * Compiles a vertex and a fragment shader, links them into one program and keeps its handle only
 * if every step succeeds. A failed compile or link is logged and leaves the handle at zero, which
 * use() and uniform() test before touching GL, so a caller can hold a broken program and simply
 * skip its drawing.
 */
#include "engine/desktop/GlProgram.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Every shader's body is written once; its first lines name the dialect: OpenGL 3.3 core on the
// desktop, OpenGL ES 3.0 (WebGL2) in a browser, whose fragment shaders have no default precision for
// floats or shadow samplers.
#ifdef __EMSCRIPTEN__
constexpr const char* shaderPrelude = "#version 300 es\n"
                                      "precision highp float;\n"
                                      "precision highp int;\n"
                                      "precision highp sampler2D;\n"
                                      "precision highp sampler2DShadow;\n";
#else
constexpr const char* shaderPrelude = "#version 330 core\n";
#endif

} // namespace

GlProgram::GlProgram(const GlApi& gl, const char* name, const char* vertexSource, const char* fragmentSource,
                     std::initializer_list<Attribute> attributes)
    : gl_(gl) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (vs && fs) {
        const GLuint p = gl_.CreateProgram();
        gl_.AttachShader(p, vs);
        gl_.AttachShader(p, fs);
        // Slot bindings take effect only at the next link, so they have to come before
        // LinkProgram.
        for (const auto& [slot, attribute] : attributes)
            gl_.BindAttribLocation(p, slot, attribute);
        gl_.LinkProgram(p);
        GLint linked = 0;
        gl_.GetProgramiv(p, GL_LINK_STATUS, &linked);
        if (linked) {
            program_ = p;
        } else {
            std::vector<char> text(4096);
            gl_.GetProgramInfoLog(p, static_cast<GLsizei>(text.size()), nullptr, text.data());
            Log::error(std::string("DesktopRenderer: the ") + name + " shader did not link: " + text.data());
            gl_.DeleteProgram(p);
        }
    }
    // Deleting a shader that is still attached only flags it; GL keeps it until the program goes.
    // When one stage failed, this frees the other.
    if (vs) gl_.DeleteShader(vs);
    if (fs) gl_.DeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (program_) gl_.DeleteProgram(program_);
}

GLuint GlProgram::compile(GLenum stage, const char* source, const char* name) {
    const GLuint s = gl_.CreateShader(stage);
    // GLSL wants the #version line first, so the prelude goes ahead of the body. With null lengths
    // GL reads both strings up to their terminating zero.
    const char* parts[] = {shaderPrelude, source};
    gl_.ShaderSource(s, 2, parts, nullptr);
    gl_.CompileShader(s);
    GLint compiled = 0;
    gl_.GetShaderiv(s, GL_COMPILE_STATUS, &compiled);
    if (compiled) return s;
    std::vector<char> text(4096);
    gl_.GetShaderInfoLog(s, static_cast<GLsizei>(text.size()), nullptr, text.data());
    Log::error(std::string("DesktopRenderer: the ") + name +
               (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader did not compile: " + text.data());
    gl_.DeleteShader(s);
    return 0;
}

bool GlProgram::use() const {
    if (!program_) return false;
    gl_.UseProgram(program_);
    return true;
}

// Locations belong to one linked program, so each program has to be asked for its own.
GLint GlProgram::uniform(const char* name) const {
    return program_ ? gl_.GetUniformLocation(program_, name) : -1;
}

} // namespace engine
