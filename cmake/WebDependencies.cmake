# The web build's libraries: built once by scripts/web-setup into a cache outside the clone, and
# named here by the same targets the desktop build gets from its packages.

if(DEFINED ENV{WHIRLSLAP_WEB_CACHE})
  set(_web_cache "$ENV{WHIRLSLAP_WEB_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(_web_cache "$ENV{XDG_CACHE_HOME}/whirlslap-web")
else()
  set(_web_cache "$ENV{HOME}/.cache/whirlslap-web")
endif()
set(WHIRLSLAP_WEB_PREFIX "${_web_cache}/prefix" CACHE PATH "Where scripts/web-setup put the web libraries")
set(_p "${WHIRLSLAP_WEB_PREFIX}")
foreach(stamp freetype sdl2 sdl2_ttf bullet googletest)
  if(NOT EXISTS "${_p}/.built-${stamp}")
    message(FATAL_ERROR "The web libraries are missing from ${_p} (no ${stamp}): run scripts/web-setup")
  endif()
endforeach()
list(APPEND CMAKE_FIND_ROOT_PATH "${_p}")
list(APPEND CMAKE_PREFIX_PATH "${_p}")

# The game throws and catches (saves, tuning files, tests), which the web toolchain turns off
# unless asked.
add_compile_options(-fexceptions)
# Its compiler finds the coroutine types only in std::experimental and warns that it does.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

function(_web_library name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;DEFINES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${L_LIBS})
    list(APPEND libs "${_p}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
    INTERFACE_COMPILE_DEFINITIONS "${L_DEFINES}"
    INTERFACE_LINK_LIBRARIES "${libs};${L_LINK}")
endfunction()

_web_library(glm::glm INCLUDES "${_p}/include")
_web_library(CLI11::CLI11 INCLUDES "${_p}/include")
_web_library(nlohmann_json::nlohmann_json INCLUDES "${_p}/include")
# Debian's toml++ target insists on its shared library, which has no web build.
_web_library(tomlplusplus::tomlplusplus INCLUDES "${_p}/include" DEFINES TOML_HEADER_ONLY=1)
# SDL's audio and video reach the browser through these JavaScript libraries of the toolchain.
_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES "${_p}/include;${_p}/include/SDL2"
             LINK "-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=2")
_web_library(SDL2_ttf::SDL2_ttf LIBS SDL2_ttf freetype INCLUDES "${_p}/include/SDL2" LINK SDL2::SDL2)
_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath
             INCLUDES "${_p}/include/bullet")
# Debian builds stb's implementation into a library of its own; the web build compiles it.
add_library(whirlslap_web_stb STATIC ${PROJECT_SOURCE_DIR}/src/platform/web/StbImageWrite.cpp)
target_include_directories(whirlslap_web_stb SYSTEM PUBLIC "${_p}/include/stb")
add_library(PkgConfig::STB ALIAS whirlslap_web_stb)
