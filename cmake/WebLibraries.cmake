# The libraries of the browser build, from the prefix scripts/web/deps.sh made, as imported targets
# with the names the desktop's find modules give: the folders' CMakeLists stay the same for both.
# The header-only libraries come from Debian's own folders; /usr/include itself never goes on the
# include path, since its C library headers would shadow emscripten's.
set(PP_WEB_DEPS "" CACHE PATH "The library prefix made by scripts/web/deps.sh")
if(NOT EXISTS "${PP_WEB_DEPS}/.complete")
  message(FATAL_ERROR "PP_WEB_DEPS (\"${PP_WEB_DEPS}\") is not a finished library prefix: scripts/web/build.sh "
                      "makes one (scripts/web/deps.sh alone prints its path)")
endif()

# pp_web_library(TARGET FILE INCLUDE_DIR [LINKED_TARGET...])
function(pp_web_library target file include)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${PP_WEB_DEPS}/lib/${file}
                                             INTERFACE_INCLUDE_DIRECTORIES "${include}")
  if(ARGN)
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
  endif()
endfunction()

set(inc ${PP_WEB_DEPS}/include)
pp_web_library(ZLIB::ZLIB libz.a ${inc})
pp_web_library(PNG::PNG libpng.a ${inc} ZLIB::ZLIB)
pp_web_library(JPEG::JPEG libjpeg.a ${inc})
pp_web_library(SQLite::SQLite3 libsqlite3.a ${inc})
pp_web_library(Freetype::Freetype libfreetype.a ${inc}/freetype2 ZLIB::ZLIB)
pp_web_library(SDL2::SDL2 libSDL2.a "${inc};${inc}/SDL2")
pp_web_library(pp_web_LinearMath libLinearMath.a ${inc}/bullet)
pp_web_library(pp_web_BulletCollision libBulletCollision.a ${inc}/bullet pp_web_LinearMath)
pp_web_library(pp_web_BulletDynamics libBulletDynamics.a ${inc}/bullet pp_web_BulletCollision)
add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::BULLET PROPERTIES INTERFACE_LINK_LIBRARIES pp_web_BulletDynamics)

# GLM and nlohmann-json through a folder of links to Debian's, so that only they are visible.
set(PP_WEB_HEADERS ${CMAKE_BINARY_DIR}/web_headers)
file(MAKE_DIRECTORY ${PP_WEB_HEADERS})
foreach(dir glm nlohmann)
  if(NOT IS_DIRECTORY /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/web/deps.sh installs it (PP_WEB_PACKAGES)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${PP_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()
# The renderer's GL function types come from Khronos' core header, as on the desktop; the functions
# themselves are looked up in the WebGL2 context at run time.
file(MAKE_DIRECTORY ${PP_WEB_HEADERS}/GL)
file(CREATE_LINK /usr/include/GL/glcorearb.h ${PP_WEB_HEADERS}/GL/glcorearb.h SYMBOLIC)
include_directories(SYSTEM ${PP_WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${PP_WEB_HEADERS})
