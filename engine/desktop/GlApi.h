// The OpenGL 3.3 core functions the desktop renderer uses, loaded through SDL from the current
// context. One table per context; call `gl.Clear(...)` as `glClear(...)` would be called.
#pragma once

#include <string>

#include <GL/glcorearb.h>

namespace engine {

// clang-format off
// OpenGL ES 3.0 (a browser's WebGL2) clears depth with a float, OpenGL 3.3 core with a double.
#ifdef __EMSCRIPTEN__
#define PP_GL_CLEAR_DEPTH(X) X(CLEARDEPTHF, ClearDepthf)
#else
#define PP_GL_CLEAR_DEPTH(X) X(CLEARDEPTH, ClearDepth)
#endif
#define PP_GL_FUNCTIONS(X)                                                                              \
    X(CLEAR, Clear) X(CLEARCOLOR, ClearColor) PP_GL_CLEAR_DEPTH(X) X(VIEWPORT, Viewport)                \
    X(SCISSOR, Scissor) X(ENABLE, Enable) X(DISABLE, Disable) X(BLENDFUNCSEPARATE, BlendFuncSeparate)   \
    X(DEPTHFUNC, DepthFunc) X(DEPTHMASK, DepthMask) X(CULLFACE, CullFace) X(FRONTFACE, FrontFace)       \
    X(GETSTRING, GetString) X(PIXELSTOREI, PixelStorei) X(READPIXELS, ReadPixels)                       \
    X(READBUFFER, ReadBuffer) X(FINISH, Finish)                                                         \
    X(GENTEXTURES, GenTextures) X(DELETETEXTURES, DeleteTextures) X(BINDTEXTURE, BindTexture)           \
    X(TEXIMAGE2D, TexImage2D) X(TEXPARAMETERI, TexParameteri) X(ACTIVETEXTURE, ActiveTexture)           \
    X(GENERATEMIPMAP, GenerateMipmap)                                                                   \
    X(GENSAMPLERS, GenSamplers) X(DELETESAMPLERS, DeleteSamplers) X(BINDSAMPLER, BindSampler)           \
    X(SAMPLERPARAMETERI, SamplerParameteri)                                                             \
    X(GENBUFFERS, GenBuffers) X(DELETEBUFFERS, DeleteBuffers) X(BINDBUFFER, BindBuffer)                 \
    X(BUFFERDATA, BufferData)                                                                           \
    X(GENVERTEXARRAYS, GenVertexArrays) X(DELETEVERTEXARRAYS, DeleteVertexArrays)                       \
    X(BINDVERTEXARRAY, BindVertexArray) X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray)             \
    X(VERTEXATTRIBPOINTER, VertexAttribPointer)                                                         \
    X(CREATESHADER, CreateShader) X(SHADERSOURCE, ShaderSource) X(COMPILESHADER, CompileShader)         \
    X(GETSHADERIV, GetShaderiv) X(GETSHADERINFOLOG, GetShaderInfoLog) X(DELETESHADER, DeleteShader)     \
    X(CREATEPROGRAM, CreateProgram) X(ATTACHSHADER, AttachShader) X(LINKPROGRAM, LinkProgram)           \
    X(GETPROGRAMIV, GetProgramiv) X(GETPROGRAMINFOLOG, GetProgramInfoLog)                               \
    X(DELETEPROGRAM, DeleteProgram) X(USEPROGRAM, UseProgram) X(BINDATTRIBLOCATION, BindAttribLocation) \
    X(GETUNIFORMLOCATION, GetUniformLocation) X(UNIFORM1I, Uniform1i) X(UNIFORM2F, Uniform2f)           \
    X(UNIFORM3F, Uniform3f) X(UNIFORM4F, Uniform4f)                                                     \
    X(UNIFORMMATRIX3FV, UniformMatrix3fv) X(UNIFORMMATRIX4FV, UniformMatrix4fv)                         \
    X(UNIFORM1F, Uniform1f) X(UNIFORM3FV, Uniform3fv) X(UNIFORM4FV, Uniform4fv)                       \
    X(GENFRAMEBUFFERS, GenFramebuffers) X(DELETEFRAMEBUFFERS, DeleteFramebuffers)                       \
    X(BINDFRAMEBUFFER, BindFramebuffer) X(FRAMEBUFFERTEXTURE2D, FramebufferTexture2D)                   \
    X(CHECKFRAMEBUFFERSTATUS, CheckFramebufferStatus)                                                   \
    X(COLORMASK, ColorMask) X(POLYGONOFFSET, PolygonOffset) X(GETINTEGERV, GetIntegerv)                 \
    X(GENRENDERBUFFERS, GenRenderbuffers) X(DELETERENDERBUFFERS, DeleteRenderbuffers)                 \
    X(BINDRENDERBUFFER, BindRenderbuffer) X(RENDERBUFFERSTORAGEMULTISAMPLE, RenderbufferStorageMultisample) \
    X(FRAMEBUFFERRENDERBUFFER, FramebufferRenderbuffer) X(BLITFRAMEBUFFER, BlitFramebuffer)         \
    X(DRAWBUFFERS, DrawBuffers) X(TEXSUBIMAGE2D, TexSubImage2D)                                      \
    X(DRAWARRAYS, DrawArrays) X(DRAWELEMENTS, DrawElements)
// clang-format on

struct GlApi {
#define PP_GL_MEMBER(UPPER, Name) PFNGL##UPPER##PROC Name = nullptr;
    // The pointers are null until load() fills them in list order. It stops at the first one
    // missing, which leaves that entry null and does not reach those after it, so the table is
    // ready for use only after load() has returned true. The drawers, programs and mesh cache hold
    // a reference to this table instead of a copy and call through it in their destructors too, so
    // it has to outlive them, and the context it was loaded from must still be current when they
    // are destroyed.
    PP_GL_FUNCTIONS(PP_GL_MEMBER)
#undef PP_GL_MEMBER

    // Fills the table from the context current on this thread. False, naming the first function
    // the driver lacks in `missing`, when the context cannot serve the renderer.
    bool load(std::string* missing = nullptr);

    // A new 2D texture of `width` x `height` with no pixels yet, filtered linearly and clamped at its
    // edges: what the render targets draw into and sample back. Left bound, for more parameters.
    // The depth the next depth clear writes, in whichever form the context takes it.
    void setClearDepth(float depth) const;

    GLuint makeTargetTexture(GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type) const;
};

} // namespace engine
