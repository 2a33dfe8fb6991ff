# The archive's fuzz targets (libFuzzer, clang), each run for a bounded time on a copy of its
# seed corpus. A crash, a sanitizer report or a broken check fails the stage; the input that
# did it is kept in build-fuzz/artifacts.
source "$SORTILEX_ROOT/scripts/lib.sh"
dir="$SORTILEX_ROOT/build-fuzz"
seconds="${SORTILEX_FUZZ_SECONDS:-20}"
targets=(fuzz_archive_block fuzz_import)

if [ ! -f "$dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$SORTILEX_ROOT" -B "$dir" -DSORTILEX_FUZZ=ON -DSORTILEX_TESTS=OFF >&2
fi
cmake --build "$dir" -j "${SORTILEX_JOBS:-$(nproc)}" --target "${targets[@]}" >&2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$dir/artifacts"
for target in "${targets[@]}"; do
  mkdir -p "$work/$target"
  cp "$SORTILEX_ROOT/fuzz/corpus/$target/"* "$work/$target/"
  options=(-max_total_time="$seconds" -max_len=8192 -timeout=10 -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target-")
  [ "$target" = fuzz_import ] && options+=(-dict="$SORTILEX_ROOT/fuzz/import.dict")
  echo "fuzzing $target for ${seconds}s" >&2
  "$dir/fuzz/$target" "${options[@]}" "$work/$target" 2> "$work/$target.log" || {
    tail -n 60 "$work/$target.log" >&2
    echo "$target failed; the input is in $dir/artifacts" >&2
    exit 1
  }
  grep -E "^stat::number_of_executed_units|^Done" "$work/$target.log" >&2 || true
done
