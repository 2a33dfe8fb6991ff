# The benchmark runs once with a minimal time per case, so that it keeps working; no timing is
# asserted.
source "$SORTILEX_ROOT/scripts/lib.sh"
build_tested
bench="$SORTILEX_ROOT/build/bench/sortilex_bench"
[ -x "$bench" ] || { echo "$bench was not built" >&2; exit 1; }
out="$("$bench" --benchmark_min_time=0.001 2>&1)" || { echo "$out" >&2; exit 1; }
echo "$out" | tail -n 40 >&2
if grep -q "ERROR OCCURRED" <<<"$out"; then
  echo "a benchmark case failed" >&2
  exit 1
fi
grep -q "ratio to the floor" <<<"$out" || { echo "no summary table" >&2; exit 1; }
