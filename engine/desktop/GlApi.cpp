#include "engine/desktop/GlApi.h"

#include <SDL.h>

namespace engine {

bool GlApi::load(std::string* missing) {
    // Every entry is checked: a driver that lacks one cannot draw a frame, and finding out
    // here beats a null call in the middle of one.
#define PP_GL_LOAD(UPPER, Name)                                                                              \
    Name = reinterpret_cast<PFNGL##UPPER##PROC>(SDL_GL_GetProcAddress("gl" #Name));                          \
    if (!Name) {                                                                                             \
        if (missing) *missing = "gl" #Name;                                                                  \
        return false;                                                                                        \
    }
    PP_GL_FUNCTIONS(PP_GL_LOAD)
#undef PP_GL_LOAD
    return true;
}

} // namespace engine
