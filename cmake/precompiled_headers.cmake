# Precompiled headers: the standard headers most files include, compiled once per target instead
# of once per file, and for the tests and benchmarks their test library's header too. Only
# outside headers go in, so every file still includes what it uses from the project (a missing
# include still fails). Applied after every target exists: village_precompile_all().
option(VILLAGE_PCH "Precompile the standard headers most files include" ON)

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

# Every library and program of at least a few C++ files (a header pays back from about three).
function(village_precompile_all)
  if(NOT VILLAGE_PCH)
    return()
  endif()
  village_targets_in(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count LESS 3)
      continue()
    endif()
    set(headers ${VILLAGE_PCH_HEADERS})
    get_target_property(libs ${target} LINK_LIBRARIES)
    if("GTest::gtest" IN_LIST libs)
      list(APPEND headers <gtest/gtest.h>)
    endif()
    if("GTest::gmock" IN_LIST libs)
      list(APPEND headers <gmock/gmock.h>)
    endif()
    if("benchmark::benchmark" IN_LIST libs)
      list(APPEND headers <benchmark/benchmark.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
  endforeach()
endfunction()
