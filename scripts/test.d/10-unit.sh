# The normal build, warnings as errors, and every CTest test.
source "$SORTILEX_ROOT/scripts/lib.sh"
build "$SORTILEX_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORTILEX_WERROR=ON
cd "$SORTILEX_ROOT/build" && ctest --output-on-failure -j "$SORTILEX_JOBS"
