# The archive's fuzz targets (libFuzzer, clang), each run for a bounded time on a copy of its
# seed corpus: the archive block, import's readers of lines and CSV, and import's PDF path (whose
# seeds, small PDFs of the record, are drawn here by the fixture writer), and the oracle that
# reads back files written from known draws. A crash, a sanitizer report or a broken check fails the stage; the input that
# did it is kept in build-fuzz/artifacts.
source "$SORTILEX_ROOT/scripts/lib.sh"
dir="$SORTILEX_ROOT/build-fuzz"
seconds="${SORTILEX_FUZZ_SECONDS:-20}"
targets=(fuzz_archive_block fuzz_import fuzz_import_oracle fuzz_import_pdf)

CC=clang CXX=clang++ build "$dir" -DSORTILEX_FUZZ=ON -DSORTILEX_TESTS=OFF -- "${targets[@]}" sortilex-record-fixture

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$dir/artifacts"
for target in "${targets[@]}"; do
  mkdir -p "$work/$target"
  cp "$SORTILEX_ROOT/fuzz/corpus/$target/"* "$work/$target/"
  max_len=8192
  if [ "$target" = fuzz_import_pdf ]; then
    max_len=65536
    fixture="$dir/tests/support/sortilex-record-fixture"
    "$fixture" short-pdf "$work/$target/three-rows.pdf" 3
    "$fixture" short-pdf "$work/$target/one-page.pdf" 60
    "$fixture" scanned-pdf "$work/$target/scanned.pdf"
    head -c 2000 "$work/$target/one-page.pdf" > "$work/$target/cut-short.pdf"
  fi
  options=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10 -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target-")
  [ "$target" != fuzz_archive_block ] && options+=(-dict="$SORTILEX_ROOT/fuzz/import.dict")
  echo "fuzzing $target for ${seconds}s" >&2
  "$dir/fuzz/$target" "${options[@]}" "$work/$target" 2> "$work/$target.log" || {
    tail -n 60 "$work/$target.log" >&2
    echo "$target failed; the input is in $dir/artifacts" >&2
    exit 1
  }
  grep -E "^stat::number_of_executed_units|^Done" "$work/$target.log" >&2 || true
done
