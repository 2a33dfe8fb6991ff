# Opt-in (SORTILEX_FUZZ_PDF=1): the PDF reader's reading code fuzzed in-process against a Poppler
# built with coverage (scripts/fuzz-pdf), for SORTILEX_FUZZ_PDF_SECONDS (default 60). The first
# run fetches Poppler's source from Debian's archive and builds it into the cache folder (about
# four minutes on four cores); later runs reuse it.
source "$SORTILEX_ROOT/scripts/lib.sh"
if [ "${SORTILEX_FUZZ_PDF:-0}" != 1 ]; then
  echo "skipped (SORTILEX_FUZZ_PDF=1 runs it)" >&2
  exit 0
fi
"$SORTILEX_ROOT/scripts/fuzz-pdf" "${SORTILEX_FUZZ_PDF_SECONDS:-60}"
