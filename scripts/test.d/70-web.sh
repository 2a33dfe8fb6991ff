# The web page in a real browser: built with Debian's emscripten, served on 127.0.0.1 and driven
# in Debian's Chromium by puppeteer-core (its own browser download skipped); the canvas is
# compared with the headless program's screenshots. Skips only when the page cannot be built here.
source "$SORTILEX_ROOT/scripts/lib.sh"
if ! (ensure_packages "${WEB_PACKAGES[@]}") || ! command -v em++ >/dev/null 2>&1; then
  echo "SKIPPED: the web page cannot be built on this machine (Debian's emscripten is missing and cannot be installed)" >&2
  exit 0
fi
ensure_packages "${WEB_TEST_PACKAGES[@]}"
build_tested
build_web
(cd "$SORTILEX_ROOT/web/test" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >&2)
SORTILEX_PAGE="$SORTILEX_ROOT/build-web/page" SORTILEX_HEADLESS="$SORTILEX_ROOT/build/app/sortilex" \
  node --test --test-reporter=tap "$SORTILEX_ROOT/web/test/web.test.mjs" "$SORTILEX_ROOT/web/test/page.test.mjs"
