# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in a build of their own.
source "$SORTILEX_ROOT/scripts/lib.sh"
build "$SORTILEX_ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DSORTILEX_WERROR=ON -DSORTILEX_SANITIZE=ON \
  -DSORTILEX_TESTS=ON
cd "$SORTILEX_ROOT/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --no-tests=error -j "$SORTILEX_JOBS" -LE e2e
