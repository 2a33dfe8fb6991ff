# The benchmark runs once with one round of one iteration each (--quick), so that it keeps
# working; no timing is asserted.
source "$SORTILEX_ROOT/scripts/lib.sh"
build_tested
bench="$SORTILEX_ROOT/build/bench/sortilex_bench"
[ -x "$bench" ] || { echo "$bench was not built" >&2; exit 1; }
out="$("$bench" --quick --csv 2>&1)" || { echo "$out" >&2; exit 1; }
echo "$out" | tail -n 40 >&2
[ "$(head -n 1 <<<"$out")" = "figure,measured,floor,ratio,goal,holds" ] || { echo "no CSV header" >&2; exit 1; }
for figure in paint:MainWindow:453 paint:FrequencyChart:2648 paint:FrequencyChart:32767 fill:screen start:headless command:export memory:every-view; do
  grep -q "^$figure," <<<"$out" || { echo "no figure $figure" >&2; exit 1; }
done
