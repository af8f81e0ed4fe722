# Precompiled headers: what nearly every source of the game and of the tests includes (the standard
# library, glm, fmt, JSON, GoogleTest and the engine core) is parsed once instead of once a source.
# DEEPISLE_PCH=OFF builds without them, to see that every file still includes what it uses. With
# ccache as the compiler launcher they are off by default: ccache would not cache a source built on
# a precompiled header (without sloppiness settings), and its hits beat the header's savings.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(deepisle_pch_default OFF)
else()
  set(deepisle_pch_default ON)
endif()
option(DEEPISLE_PCH "Precompile the headers most sources include" ${deepisle_pch_default})

# Unity batches: eight sources of a target compiled as one, so the headers, the precompiled header's
# load and the templates they share are paid once a batch. Off under ccache for the same reason as
# the precompiled headers (one edited source would recompile its whole batch). A source listed in a
# batch is #included, so GCC takes its anonymous-namespace types for a header's and warns of
# subobject linkage; that warning means nothing for a batch and is off there.
option(DEEPISLE_UNITY "Compile each target's sources in batches of eight" ${deepisle_pch_default})
if(DEEPISLE_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

set(DEEPISLE_PCH_COMMON
  <algorithm> <cmath> <cstdint> <functional> <memory> <optional> <string> <string_view>
  <unordered_map> <utility> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <fmt/format.h>
  [["engine/core/Runtime.h"]] [["engine/core/Log.h"]])

function(deepisle_game_pch target)
  if(DEEPISLE_PCH)
    target_precompile_headers(${target} PRIVATE ${DEEPISLE_PCH_COMMON} <nlohmann/json.hpp>
                              [["engine/json/Json.h"]] [["engine/tween/Tweens.h"]])
  endif()
endfunction()

# The game's tests share one: built once by this object library, reused by every test executable
# that is compiled alike (linked with the game and nothing that brings definitions of its own; GCC
# refuses a precompiled header made under other definitions, and the build treats that as an error).
function(deepisle_test_pch_target)
  if(NOT DEEPISLE_PCH)
    return()
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/deepisle_test_pch.cpp "// Only the precompiled header is wanted from this target.\n")
  add_library(deepisle_test_pch OBJECT ${CMAKE_BINARY_DIR}/deepisle_test_pch.cpp)
  target_link_libraries(deepisle_test_pch PRIVATE game GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(deepisle_test_pch PRIVATE DEEPISLE_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
                                                       DEEPISLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  deepisle_warnings(deepisle_test_pch)
  deepisle_test_build(deepisle_test_pch)
  target_precompile_headers(deepisle_test_pch PRIVATE ${DEEPISLE_PCH_COMMON} <gtest/gtest.h> <filesystem>
                            <fstream> <nlohmann/json.hpp> [["engine/json/Json.h"]])
endfunction()

# `links`: what the test links besides GoogleTest.
function(deepisle_test_pch target links)
  if(NOT DEEPISLE_PCH)
    return()
  endif()
  set(alike FALSE)
  foreach(lib ${links})
    if(lib STREQUAL "game" OR lib STREQUAL "deepisle_app")
      set(alike TRUE)
    elseif(NOT lib MATCHES "^engine_" AND NOT lib STREQUAL "Threads::Threads")
      return()
    endif()
  endforeach()
  if(alike)
    target_precompile_headers(${target} REUSE_FROM deepisle_test_pch)
  endif()
endfunction()
