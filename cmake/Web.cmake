# The browser build (emscripten). scripts/web.sh builds SDL2 and Bullet from Debian's sources into
# SUNBED_WEB_DEPS/prefix and unpacks Dear ImGui's source; the header-only libraries are Debian's own
# headers. This file gives them the target names that the desktop build finds on the system.
set(SUNBED_WEB_DEPS "" CACHE PATH "The dependency folder of scripts/web.sh (build/web-deps)")
set(SUNBED_IMGUI_SOURCE "" CACHE PATH "Dear ImGui's unpacked Debian source")
if(NOT EXISTS "${SUNBED_WEB_DEPS}/prefix/lib/libSDL2.a" OR NOT EXISTS "${SUNBED_IMGUI_SOURCE}/imgui.cpp")
  message(FATAL_ERROR "The web build needs the dependencies of scripts/web.sh: run it instead")
endif()
set(web_prefix ${SUNBED_WEB_DEPS}/prefix)

# wasm-ld, as every lld, finds symbols in archives whatever their order: the game's libraries need
# no rescanning group there.
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN_SUPPORTED TRUE)
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN "LINKER:--start-group" "LINKER:--end-group")

# Neither tests nor benchmarks run in the browser.
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(SUNBED_BENCH OFF CACHE BOOL "" FORCE)

# Exceptions carry scene and save errors: WebAssembly's own, which cost nothing until thrown (the
# default, through JavaScript, makes every call that may unwind a round trip through it). The
# standard coroutine header is a shim (web/include).
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/web/include)

# Debian's header-only libraries, each seen through a folder of links, so that the host's own C
# headers in /usr/include stay out of the browser build.
set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(link glm nlohmann CLI stb imgui)
  file(CREATE_LINK /usr/include/${link} ${web_headers}/${link} SYMBOLIC)
endforeach()
function(web_headers name)
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()
web_headers(glm::glm ${web_headers})
web_headers(nlohmann_json::nlohmann_json ${web_headers})
web_headers(CLI11::CLI11 ${web_headers})
web_headers(PkgConfig::STB ${web_headers}/stb)
web_headers(PkgConfig::EPOXY ${PROJECT_SOURCE_DIR}/web/include)

web_headers(SDL2::SDL2 ${web_prefix}/include/SDL2)
target_link_libraries(SDL2::SDL2 INTERFACE ${web_prefix}/lib/libSDL2.a)

set(BULLET_INCLUDE_DIRS ${web_prefix}/include/bullet)
set(BULLET_LIBRARIES ${web_prefix}/lib/libBulletDynamics.a ${web_prefix}/lib/libBulletCollision.a
                     ${web_prefix}/lib/libLinearMath.a)

# Emscripten's OpenAL plays through Web Audio.
set(OPENAL_INCLUDE_DIR ${PROJECT_SOURCE_DIR}/web/include)
set(OPENAL_LIBRARY openal)

# Dear ImGui: its core from the source package, its SDL2 and WebGL 2 back ends from the sources
# that libimgui-dev ships among its examples.
set(IMGUI_BACKENDS_DIR ${web_headers}/imgui/backends)
set(imgui_backends /usr/share/doc/libimgui-dev/examples/backends)
add_library(sunbed_web_imgui STATIC
            ${SUNBED_IMGUI_SOURCE}/imgui.cpp ${SUNBED_IMGUI_SOURCE}/imgui_draw.cpp
            ${SUNBED_IMGUI_SOURCE}/imgui_tables.cpp ${SUNBED_IMGUI_SOURCE}/imgui_widgets.cpp
            ${imgui_backends}/imgui_impl_sdl.cpp ${imgui_backends}/imgui_impl_opengl3.cpp)
target_include_directories(sunbed_web_imgui SYSTEM PUBLIC ${SUNBED_IMGUI_SOURCE} ${IMGUI_BACKENDS_DIR})
target_compile_definitions(sunbed_web_imgui PRIVATE IMGUI_IMPL_OPENGL_ES3)
target_compile_options(sunbed_web_imgui PRIVATE -w)
target_link_libraries(sunbed_web_imgui PUBLIC SDL2::SDL2)
add_library(PkgConfig::IMGUI ALIAS sunbed_web_imgui)

# The browser reads the game's data from a package loaded beside the program, at these paths.
set(SUNBED_RUNTIME_ASSETS_DIR /assets)
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(SUNBED_WEB_FONT ${web_font} CACHE FILEPATH "The HUD's font as the page gets it (scripts/web.sh: only its Latin-1 glyphs)")

# The program: the browser runner in app/web/ over the same program library as the desktop.
function(sunbed_web_program)
  file(GLOB web_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/web/*.cpp)
  add_executable(sunbed ${web_sources})
  target_link_libraries(sunbed PRIVATE sunbed_app)
  set(web ${PROJECT_SOURCE_DIR}/web)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  target_link_options(
    sunbed PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sMODULARIZE=0 -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString -lidbfs.js -lopenal
    -sEXPORTED_FUNCTIONS=_main,_sunbed_state_json,_sunbed_headless_frames,_sunbed_save_may_be_cleared,_free
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@${SUNBED_RUNTIME_ASSETS_DIR}"
    "SHELL:--preload-file ${SUNBED_WEB_FONT}@${web_font}" "SHELL:--pre-js ${web}/storage.js"
    "SHELL:--pre-js ${web}/audio.js" "SHELL:--pre-js ${web}/hooks.js" "SHELL:--js-library ${web}/render-scale.js")
  set_property(TARGET sunbed APPEND PROPERTY LINK_DEPENDS ${web}/storage.js ${web}/audio.js ${web}/hooks.js
                                                   ${web}/render-scale.js ${assets} ${SUNBED_WEB_FONT})
endfunction()
