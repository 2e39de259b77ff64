# Precompiled headers: the standard headers most files include, and for the tests their test
# library's headers too, compiled once for each kind of compilation and shared by every library
# and program of that kind. Only outside headers go in, so every file still includes what it uses
# from the project (a missing include still fails). Applied after every target exists:
# village_precompile_all().
option(VILLAGE_PCH "Precompile the standard headers most files include" ON)
# The kinds are sorted out at the top once every target exists, where the outside libraries that
# a folder found must still be visible.
set(CMAKE_FIND_PACKAGE_TARGETS_GLOBAL ON)

set(VILLAGE_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
  <optional> <set> <stdexcept> <string> <string_view> <unordered_map> <utility> <vector>)

# ccache keeps hits with precompiled headers only when it may ignore the header's defines and
# time macros (CMake passes the header with -include, which ccache's direct mode follows).
if(VILLAGE_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(village_sloppiness "pch_defines,time_macros")
  if(DEFINED ENV{CCACHE_SLOPPINESS} AND NOT "$ENV{CCACHE_SLOPPINESS}" STREQUAL "")
    set(village_sloppiness "$ENV{CCACHE_SLOPPINESS},${village_sloppiness}")
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=${village_sloppiness}
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

function(village_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    village_targets_in(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The outside libraries whose compile flags reach a target's files: what it links, and what they
# pass on (a static library's private links stay behind, as $<LINK_ONLY:...>).
function(village_outside_libraries target out)
  set(seen "")
  set(outside "")
  get_target_property(queue ${target} LINK_LIBRARIES)
  while(queue)
    list(POP_FRONT queue lib)
    if(lib MATCHES "^\\$<LINK_ONLY:" OR NOT TARGET "${lib}" OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(imported ${lib} IMPORTED)
    if(imported)
      list(APPEND outside ${lib})
    endif()
    get_target_property(more ${lib} INTERFACE_LINK_LIBRARIES)
    if(more)
      list(APPEND queue ${more})
    endif()
  endwhile()
  set(${out} ${outside} PARENT_SCOPE)
endfunction()

# Whether an outside library's flags change what the standard or test headers compile to: a
# system define (_REENTRANT, _XOPEN_SOURCE=600), -pthread, a machine or code option, or a test
# library whose header is in the precompiled set. Its users need a precompiled header of their own.
function(village_changes_headers lib out)
  set(changes OFF)
  if(lib MATCHES "^(GTest::gtest|GTest::gmock|benchmark::benchmark)$")
    set(changes ON)
  endif()
  foreach(property INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS)
    get_target_property(flags ${lib} ${property})
    if(flags AND "${flags}" MATCHES "(^|;|-D|>)_|pthread|(^|;|>)-[mf]")
      set(changes ON)
    endif()
  endforeach()
  set(${out} ${changes} PARENT_SCOPE)
endfunction()

# Every library and program shares the precompiled header of its kind: the same compile options
# (the tests keep line tables only) and the same header-changing outside libraries. A GCC or clang
# precompiled header serves only a compilation that defines every macro it was made with, so each
# kind's header is made by a target of its own that has nothing but the kind's flags; the game's
# libraries and programs add their own defines on top (VILLAGE_DEBUG_PANEL and the like).
function(village_precompile_all)
  if(NOT VILLAGE_PCH)
    return()
  endif()
  village_targets_in(${CMAKE_SOURCE_DIR} targets)
  set(empty ${CMAKE_BINARY_DIR}/village_pch.cpp)
  if(NOT EXISTS ${empty})
    file(WRITE ${empty} "// The precompiled header's own target compiles nothing else.\n")
  endif()
  set(kinds "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    village_outside_libraries(${target} outside)
    set(changing "")
    foreach(lib ${outside})
      village_changes_headers(${lib} changes)
      if(changes)
        list(APPEND changing ${lib})
      endif()
    endforeach()
    list(SORT changing)
    list(REMOVE_DUPLICATES changing)
    string(SHA1 kind "${options}|${changing}")
    string(SUBSTRING ${kind} 0 8 kind)
    set(owner village_pch_${kind})
    if(NOT kind IN_LIST kinds)
      list(APPEND kinds ${kind})
      set(headers ${VILLAGE_PCH_HEADERS})
      if("GTest::gtest" IN_LIST changing)
        list(APPEND headers <gtest/gtest.h>)
      endif()
      if("GTest::gmock" IN_LIST changing)
        list(APPEND headers <gmock/gmock.h>)
      endif()
      if("benchmark::benchmark" IN_LIST changing)
        list(APPEND headers <benchmark/benchmark.h>)
      endif()
      add_library(${owner} OBJECT ${empty})
      set_target_properties(${owner} PROPERTIES COMPILE_OPTIONS "${options}")
      target_link_libraries(${owner} PRIVATE ${changing})
      target_precompile_headers(${owner} PRIVATE ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endforeach()
  list(LENGTH kinds count)
  message(STATUS "Precompiled headers: ${count} kinds")
endfunction()
