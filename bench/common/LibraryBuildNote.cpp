// Every benchmark's context says how the benchmark library itself was built. Debian's libbenchmark
// is compiled optimised (-O2) but without NDEBUG, so it prints "Library was built as DEBUG": its
// own checks stay on between iterations, while the timed loop and all measured code are ours,
// built for release.
#include <benchmark/benchmark.h>

namespace {

const bool noted = [] {
    benchmark::AddCustomContext("benchmark_library",
                                "Debian build, -O2 without NDEBUG (hence its DEBUG warning); "
                                "the timed code is this project's release build");
    return true;
}();

}  // namespace
