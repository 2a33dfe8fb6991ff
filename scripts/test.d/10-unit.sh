# The normal build, warnings as errors, and every CTest test. A build that finds no tests fails.
source "$SORTILEX_ROOT/scripts/lib.sh"
build_tested
cd "$SORTILEX_ROOT/build" && ctest --output-on-failure --no-tests=error -j "$SORTILEX_JOBS"
