# The browser build's site, build/web/site/: the game as pocket-pilots.js + .wasm, the content folder
# packed into pocket-pilots.data (mounted at /content before main runs), and the page (every file of
# app/web/, copied as it is).
set(PP_WEB_SITE ${CMAKE_BINARY_DIR}/site)
if(TARGET engine_web)
  target_link_libraries(pocket-pilots PRIVATE engine_web)
endif()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/sdl-library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set_target_properties(pocket-pilots PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PP_WEB_SITE})
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET pocket-pilots APPEND PROPERTY LINK_DEPENDS ${content_files})
target_link_options(pocket-pilots PRIVATE
  # WebGL2 only: the renderer is written for OpenGL ES 3.0, which SDL asks for.
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFULL_ES3=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  # The page's script keeps running after main returns: the browser calls each frame.
  -sEXIT_RUNTIME=0
  # The saved progress lives on IndexedDB through the file system (engine/web mounts and syncs it).
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[FS,callMain,addRunDependency,removeRunDependency]"
  # SDL's sound on Web Audio calls these library functions from its own script (named in a file:
  # their '$' would not survive the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/sdl-library-functions.json
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content")

# The page-side halves of engine/web run inside the module before main (they load the saved progress).
file(GLOB pre_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/web/*.pre.js)
foreach(script IN LISTS pre_scripts)
  target_link_options(pocket-pilots PRIVATE "SHELL:--pre-js ${script}")
  set_property(TARGET pocket-pilots APPEND PROPERTY LINK_DEPENDS ${script})
endforeach()

# The game's typefaces, at the paths engine/desktop/Font.cpp looks in (fonts-comic-neue and
# fonts-dejavu-core: the main face and the one for the glyphs it lacks).
foreach(face /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${face})
    message(FATAL_ERROR "${face} is missing: scripts/web/deps.sh installs it (PP_WEB_PACKAGES)")
  endif()
  target_link_options(pocket-pilots PRIVATE "SHELL:--preload-file ${face}@${face}")
  set_property(TARGET pocket-pilots APPEND PROPERTY LINK_DEPENDS ${face})
endforeach()

if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/web)
  file(GLOB_RECURSE page_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*)
  add_custom_target(pocket-pilots-page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PP_WEB_SITE}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/web ${PP_WEB_SITE}
    DEPENDS ${page_files}
    COMMENT "Copying the page into ${PP_WEB_SITE}")
endif()
