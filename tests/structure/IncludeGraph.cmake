# Walks the includes of src/, app/ and samples/ and fails on an arrow that points the
# wrong way. Run as: cmake -DNF_SOURCE_DIR=<repository> -P IncludeGraph.cmake
#
# The arrows (a module may include itself and what its list names):
#   app -> content -> game folders -> common -> engine
#   engine: backends/launch -> backends -> ui, anim -> render -> tween, physics, audio -> scene
#           -> prefs, platform, input -> base
# The build enforces the engine's arrows too (one target per module); this check
# also covers the game's folders and the third-party headers.
cmake_minimum_required(VERSION 3.25)
if(NOT NF_SOURCE_DIR)
  message(FATAL_ERROR "pass -DNF_SOURCE_DIR=<repository>")
endif()

set(engine_modules base input platform prefs scene audio physics tween render anim ui
    backends/headless backends/sdl backends/web backends/launch)
set(allow_engine/base "")
set(allow_engine/input engine/base)
set(allow_engine/platform engine/base)
set(allow_engine/prefs engine/base)
set(allow_engine/scene engine/base engine/input engine/platform engine/prefs)
set(allow_engine/audio ${allow_engine/scene} engine/scene)
set(allow_engine/physics ${allow_engine/scene} engine/scene)
set(allow_engine/tween ${allow_engine/scene} engine/scene)
set(allow_engine/render ${allow_engine/tween} engine/tween)
set(allow_engine/anim ${allow_engine/render} engine/render)
set(allow_engine/ui ${allow_engine/render} engine/render)
set(allow_engine/backends/headless engine/base engine/input engine/platform engine/audio)
set(allow_engine/backends/sdl engine/base engine/input engine/platform engine/audio)
set(allow_engine/backends/web engine/base)
set(allow_engine/backends/launch ${allow_engine/scene} engine/scene engine/audio engine/backends/headless
    engine/backends/sdl engine/backends/web)
# Everything of the engine but its back ends.
set(engine_core_modules)
foreach(m IN LISTS engine_modules)
  if(NOT m MATCHES "^backends/")
    list(APPEND engine_core_modules engine/${m})
  endif()
endforeach()
set(allow_common ${engine_core_modules})
set(allow_game common ${engine_core_modules})
set(allow_content game common ${engine_core_modules})
set(allow_app content game common ${engine_core_modules} engine/backends/headless engine/backends/sdl
    engine/backends/web engine/backends/launch)
set(allow_samples ${allow_app})
# Third-party headers and the one module that may include each.
set(third_party_SDL engine/backends/sdl)
set(third_party_box2d engine/physics)
set(third_party_sqlite3 engine/prefs)
# The browser build's own calls stay in its back ends and the app.
set(third_party_emscripten engine/backends/web engine/backends/sdl engine/backends/launch app)

set(game_folders game store cutscene audio effects ui title gallery flow)

# The module of a path relative to the repository, or of an include spelled from src/.
function(module_of path out)
  set(m "")
  if(path MATCHES "^(src/)?engine/(backends/[^/]+)/")
    set(m engine/${CMAKE_MATCH_2})
  elseif(path MATCHES "^(src/)?engine/([^/]+)/")
    set(m engine/${CMAKE_MATCH_2})
  elseif(path MATCHES "^(src/)?(common|content)/")
    set(m ${CMAKE_MATCH_2})
  elseif(path MATCHES "^app/")
    set(m app)
  elseif(path MATCHES "^samples/")
    set(m samples)
  elseif(path MATCHES "^(src/)?([^/]+)/")
    if(CMAKE_MATCH_2 IN_LIST game_folders)
      set(m game)
    endif()
  endif()
  set(${out} "${m}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${NF_SOURCE_DIR} ${NF_SOURCE_DIR}/src/*.h ${NF_SOURCE_DIR}/src/*.cpp
     ${NF_SOURCE_DIR}/app/*.h ${NF_SOURCE_DIR}/app/*.cpp ${NF_SOURCE_DIR}/samples/*.h
     ${NF_SOURCE_DIR}/samples/*.cpp)
set(errors 0)
set(checked 0)
foreach(file IN LISTS files)
  module_of(${file} from)
  if(from STREQUAL "")
    message(SEND_ERROR "${file}: in no known module; add its folder to IncludeGraph.cmake")
    math(EXPR errors "${errors} + 1")
    continue()
  endif()
  file(STRINGS ${NF_SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(line MATCHES "include[ \t]*\"([^\"]+)\"")
      set(inc ${CMAKE_MATCH_1})
      if(NOT inc MATCHES "/")
        continue()  # a file of the same folder
      endif()
      module_of(${inc} to)
      if(to STREQUAL "")
        continue()
      endif()
      math(EXPR checked "${checked} + 1")
      if(NOT to STREQUAL from AND NOT to IN_LIST allow_${from})
        message(SEND_ERROR "${file}: ${from} may not include ${to}: ${line}")
        math(EXPR errors "${errors} + 1")
      endif()
    elseif(line MATCHES "include[ \t]*<(SDL|box2d|sqlite3|emscripten)")
      set(lib ${CMAKE_MATCH_1})
      if(NOT from IN_LIST third_party_${lib})
        message(SEND_ERROR "${file}: only ${third_party_${lib}} may include ${lib}: ${line}")
        math(EXPR errors "${errors} + 1")
      endif()
    endif()
  endforeach()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no includes found under ${NF_SOURCE_DIR}")
endif()
if(errors GREATER 0)
  message(FATAL_ERROR "${errors} include(s) point the wrong way")
endif()
message(STATUS "include graph: ${checked} includes between folders, all pointing the right way")
