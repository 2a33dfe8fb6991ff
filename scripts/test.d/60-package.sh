# The Debian package: built by cpack in the normal build, checked for the installed paths, then
# unpacked into a temporary root (never installed on this machine) and started with --version.
source "$SORTILEX_ROOT/scripts/lib.sh"
build "$SORTILEX_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORTILEX_WERROR=ON

cd "$SORTILEX_ROOT/build"
rm -f sortilex_*.deb
cpack -G DEB >&2
debs=(sortilex_*.deb)
[ -f "${debs[0]}" ] || { echo "cpack made no sortilex_*.deb" >&2; exit 1; }
deb="${debs[0]}"

contents="$(dpkg-deb -c "$deb")"
for path in ./usr/bin/sortilex ./usr/lib/sortilex/sortilex-window.so ./usr/libexec/sortilex/sortilex-pdf-text \
            ./usr/share/applications/sortilex.desktop \
            ./usr/share/icons/hicolor/32x32/apps/sortilex.png ./usr/share/man/man6/sortilex.6; do
  if ! grep -q " $path\$" <<<"$contents"; then
    echo "$deb lacks $path" >&2
    exit 1
  fi
done
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends" >&2
grep -q libsdl2 <<<"$depends" || { echo "$deb does not depend on SDL2" >&2; exit 1; }
grep -q libpoppler-cpp <<<"$depends" || { echo "$deb does not depend on Poppler's C++ library" >&2; exit 1; }

# apt accepts it (dependencies resolvable), without installing anything here.
apt-get install --simulate "./$deb" >/dev/null || { echo "apt-get would not install $deb" >&2; exit 1; }

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
version="$("$root/usr/bin/sortilex" --version)"
# The unpacked program finds its own window module (SDL is told to use a driver that does not
# exist, so no window opens): the module loads and SDL answers.
window="$(SDL_VIDEODRIVER=no-such-driver "$root/usr/bin/sortilex" --data-dir "$root/data" 2>&1 || true)"
grep -q "cannot start the display" <<<"$window" || { echo "the packaged program cannot load its window: $window" >&2; exit 1; }
echo "$version" >&2
grep -q "1\.0\.0" <<<"$version" || { echo "sortilex --version printed '$version'" >&2; exit 1; }
# The unpacked program finds its PDF reader beside it and reads a record's PDF.
"$SORTILEX_ROOT/build/tests/support/sortilex-record-fixture" short-pdf "$root/record.pdf" 20
imported="$("$root/usr/bin/sortilex" import "$root/record.pdf" --dry-run --data-dir "$root/data")"
echo "$imported" >&2
grep -q "^Would import 10 draws (1997-01-11 to 1997-03-15); 10 already held" <<<"$imported" ||
  { echo "the packaged sortilex could not read a PDF" >&2; exit 1; }
# Width and height of the PNG's header chunk.
size="$(od -An -tx1 -j16 -N8 "$root/usr/share/icons/hicolor/32x32/apps/sortilex.png" | tr -d ' \n')"
[ "$size" = "0000002000000020" ] || { echo "the icon is not a 32 by 32 PNG ($size)" >&2; exit 1; }
