# The headless program under valgrind: every view (the Evidence view with its thread), every help
# dialog and the About box, a draw entered and saved into a temporary data folder, and a damaged
# archive reported in a message box. Any invalid access or leak fails.
source "$SORTILEX_ROOT/scripts/lib.sh"
build_tested

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
script="$work/every-view.txt"
{
  echo "menu 12"; echo "ok"
  for help in 109 110 111 112 113 114 115 116 117 118; do echo "menu $help"; echo "ok"; done
  # Main button, then the view's own help command.
  for pair in 1000:109 1001:110 1002:111 1003:112 1005:114 1008:117 1009:118; do
    echo "press ${pair%%:*}"; echo "menu ${pair##*:}"; echo "ok"; echo "press 1013"
  done
  # Selectors with their second-level views: selector help, view help.
  for triple in 1004:1131:1132 1007:1161:1162; do
    IFS=: read -r button selectHelp viewHelp <<<"$triple"
    echo "press $button"; echo "menu $selectHelp"; echo "ok"
    echo "press 1020"; echo "menu $viewHelp"; echo "ok"; echo "press 1017"; echo "press 1013"
  done
  # The Evidence view from the main window's menu (its figures computed on a thread of their
  # own), its pages and its help; the Table menu's pages, a ticket of 1..6 chosen on its grid.
  echo "menu 1201"; echo "press 1203"; echo "press 1204"; echo "menu 1205"; echo "ok"
  echo "menu 1206"; echo "menu 1207"; echo "menu 1208"
  for c in 0 1 2 3 4 5; do echo "click $((28 + 28 * c)) 112"; done
  echo "press 1013"
  # Data Entry: the next draw, 1 2 3 4 5 6 (the first grid column), saved.
  echo "press 1006"; echo "menu 1151"; echo "ok"; echo "press 1022"; echo "press 1020"
  echo "menu 1152"; echo "ok"
  for r in 0 1 2 3 4 5; do echo "click 59 $((158 + 39 * r))"; done
  echo "press 1000"; echo "state"; echo "press 1013"
  echo "quit"
} >"$script"

valgrind --quiet --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=1 \
  "$SORTILEX_ROOT/build/app/sortilex" --headless --script "$script" --data-dir "$work/data" \
  --clock 12:00:00.00 >"$work/out.txt"
grep -q "archiveDrawCount=454" "$work/out.txt" || { echo "the draw was not saved:" >&2; cat "$work/out.txt" >&2; exit 1; }
size="$(stat -c %s "$work/data/archive.bin")"
[ "$size" -eq $((1254 + 6 * 454)) ] || { echo "archive.bin has $size bytes" >&2; exit 1; }

# A damaged archive: set aside, reported in a message box, the built-in history used.
mkdir -p "$work/damaged"
head -c 100 /dev/urandom >"$work/damaged/archive.bin"
printf 'dialog\nok\nstate\nquit\n' >"$work/damaged.txt"
valgrind --quiet --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=1 \
  "$SORTILEX_ROOT/build/app/sortilex" --headless --script "$work/damaged.txt" --data-dir "$work/damaged" \
  --clock 12:00:00.00 >"$work/damaged-out.txt" 2>"$work/damaged-err.txt" \
  || { cat "$work/damaged-err.txt" >&2; exit 1; }
grep -q "archiveDrawCount=453" "$work/damaged-out.txt" || { cat "$work/damaged-out.txt" >&2; exit 1; }
ls "$work/damaged"/archive.bin.damaged-* >/dev/null || { echo "the damaged archive was not set aside" >&2; exit 1; }

# Import of a record's PDF: the program's side of the PDF reader's process (the reader itself,
# a child, is not traced) and the reading of the text it hands back.
"$SORTILEX_ROOT/build/tests/support/sortilex-record-fixture" short-pdf "$work/record.pdf" 40
valgrind --quiet --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=1 \
  "$SORTILEX_ROOT/build/app/sortilex" import "$work/record.pdf" --data-dir "$work/imported" \
  >"$work/import-out.txt" 2>"$work/import-err.txt" || { cat "$work/import-err.txt" >&2; exit 1; }
grep -q "^Imported 20 draws (1997-01-11 to 1997-05-24); 20 already held" "$work/import-out.txt" ||
  { cat "$work/import-out.txt" >&2; exit 1; }
