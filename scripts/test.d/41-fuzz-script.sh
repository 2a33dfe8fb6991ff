# The headless script interpreter fuzzed (libFuzzer, clang): arbitrary lines drive the whole
# program and the fuzz target checks what must always hold after each. Runs for a bounded time
# on a copy of the seed corpus; a crash, a sanitizer report or a broken invariant fails the
# stage, and the input that did it is kept in build-fuzz/artifacts.
source "$SORTILEX_ROOT/scripts/lib.sh"
dir="$SORTILEX_ROOT/build-fuzz"
seconds="${SORTILEX_FUZZ_SECONDS:-30}"
target=fuzz_script

CC=clang CXX=clang++ build "$dir" -DSORTILEX_FUZZ=ON -DSORTILEX_TESTS=OFF -- "$target"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$dir/artifacts" "$work/corpus"
cp "$SORTILEX_ROOT/fuzz/corpus/script/"* "$work/corpus/"
echo "fuzzing $target for ${seconds}s" >&2
"$dir/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -timeout=20 -print_final_stats=1 \
  -dict="$SORTILEX_ROOT/fuzz/script_fuzzer.dict" -artifact_prefix="$dir/artifacts/$target-" \
  "$work/corpus" 2>"$work/$target.log" || {
  tail -n 80 "$work/$target.log" >&2
  echo "$target failed; the input is in $dir/artifacts" >&2
  exit 1
}
grep -E "^stat::number_of_executed_units|^Done" "$work/$target.log" >&2 || true
