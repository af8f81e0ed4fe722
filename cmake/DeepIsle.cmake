# deepisle_library(NAME SOURCES... [PUBLIC_LINKS ...] [PRIVATE_LINKS ...])
# One library per engine or game area; warnings are errors on our own code.
function(deepisle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 reports false positives from inlined standard-library code at higher optimisation and
  # under the sanitizers (std::string's memcpy, <regex>'s std::function); they stay warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=maybe-uninitialized
                                             -Wno-error=stringop-overflow -Wno-error=stringop-overread
                                             -Wno-error=array-bounds)
    # "literal" + std::string&& inlined at -O3 makes GCC 12 see a memcpy of 2^63 bytes that may
    # overlap itself (GCC bug 105329, fixed in 13); a Release build printed ten of them with their
    # inlining traces. No -Wrestrict report of GCC 12 at -O3 has been a real one here. The same
    # inlined std::string copies (a short literal pushed into a vector of strings) give
    # -Wstringop-overflow and -Warray-bounds reports of offsets past a 32-byte string; none was real
    # either, and a player's first build printed twenty of them.
    if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13 AND CMAKE_BUILD_TYPE STREQUAL "Release")
      target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread
                                               -Wno-array-bounds)
    endif()
  endif()
  # The fuzz build is the one clang build: its extra warnings are shown, not fatal.
  if(DEEPISLE_FUZZ)
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
endfunction()

# The include root of one layer: a folder holding only a link to that layer's sources, so that
# "engine/core/Log.h" resolves in it and "game/..." does not. A library sees its own layer's root and
# those of the libraries it links, so a wrong-way include (the engine reaching into the game, the game
# into a platform or the app) fails to compile.
function(deepisle_layer_root layer out)
  set(dir ${CMAKE_BINARY_DIR}/include-roots/${layer})
  if(NOT IS_SYMLINK ${dir}/${layer})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${dir}/${layer} SYMBOLIC)
  endif()
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

function(deepisle_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LINKS;PRIVATE_LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(name MATCHES "^engine_")
    deepisle_layer_root(engine root)
  elseif(name STREQUAL "game")
    deepisle_layer_root(game root)
  elseif(name MATCHES "^platform_")
    deepisle_layer_root(platform root)
  elseif(name STREQUAL "deepisle_app")
    deepisle_layer_root(app root)
  else()
    set(root ${CMAKE_SOURCE_DIR})  # the local services are no layer of the game
  endif()
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  deepisle_warnings(${name})
endfunction()

# The tests' own code (the game they test is in its libraries, built as the build type says) is
# compiled at -Og outside a debug build: a test's checks are the same, and its sources, thick with
# GoogleTest's macros, compile in two thirds of the time. Tests link with gold, which links them in
# half the time of the default linker. The tests' precompiled header is made alike.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=gold DEEPISLE_HAS_GOLD)
function(deepisle_test_build target)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Og>)
  if(DEEPISLE_HAS_GOLD)
    target_link_options(${target} PRIVATE -fuse-ld=gold)
  endif()
endfunction()

# deepisle_test(NAME [SERIAL] [COST SECONDS] SOURCES... LINKS... [LABELS...]): SERIAL runs each case
# alone, for window tests that need the display to themselves. COST, about the seconds one case
# takes, starts the long ones first when CTest has no timings of its own yet (a fresh build), so
# that no core is left idle at the end waiting for them.
function(deepisle_test name)
  cmake_parse_arguments(ARG "SERIAL" "COST" "SOURCES;LINKS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Tests reach every layer and their own helpers under tests/.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE DEEPISLE_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
                                             DEEPISLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  deepisle_warnings(${name})
  deepisle_test_build(${name})
  deepisle_test_pch(${name} "${ARG_LINKS}")
  include(GoogleTest)
  set(more)
  if(ARG_SERIAL)
    list(APPEND more RUN_SERIAL TRUE)
  endif()
  if(ARG_COST)
    list(APPEND more COST ${ARG_COST})
  endif()
  # LABELS last: an empty list of labels would take the next property's name as its value.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${more} LABELS "${ARG_LABELS}")
endfunction()

# deepisle_bench(NAME SOURCES... LINKS ...)
function(deepisle_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE DEEPISLE_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
  deepisle_warnings(${name})
endfunction()
