# deepisle_library(NAME SOURCES... [PUBLIC_LINKS ...] [PRIVATE_LINKS ...])
# One library per engine or game area; warnings are errors on our own code.
function(deepisle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 reports false positives from inlined standard-library code at higher optimisation and
  # under the sanitizers (std::string's memcpy, <regex>'s std::function); they stay warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=maybe-uninitialized
                                             -Wno-error=stringop-overflow -Wno-error=array-bounds)
  endif()
  # The fuzz build is the one clang build: its extra warnings are shown, not fatal.
  if(DEEPISLE_FUZZ)
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
endfunction()

function(deepisle_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LINKS;PRIVATE_LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  deepisle_warnings(${name})
endfunction()

# deepisle_test(NAME SOURCES... LINKS ... [LABELS ...])
function(deepisle_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE DEEPISLE_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
                                             DEEPISLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  deepisle_warnings(${name})
  deepisle_test_pch(${name} "${ARG_LINKS}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# deepisle_bench(NAME SOURCES... LINKS ...)
function(deepisle_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE DEEPISLE_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
  deepisle_warnings(${name})
endfunction()
