# The Debian package: built by cpack in the normal build, checked for the installed paths and by
# lintian, its AppStream metainfo validated, then unpacked into a temporary root (never
# installed on this machine) and started with --version.
source "$SORTILEX_ROOT/scripts/lib.sh"
build_tested

cd "$SORTILEX_ROOT/build"
rm -f sortilex_*.deb
cpack -G DEB >&2
debs=(sortilex_*.deb)
[ -f "${debs[0]}" ] || { echo "cpack made no sortilex_*.deb" >&2; exit 1; }
deb="${debs[0]}"

sizes=(16 24 32 48 64 128 256)
contents="$(dpkg-deb -c "$deb")"
paths=(./usr/bin/sortilex ./usr/lib/sortilex/sortilex-window.so ./usr/lib/sortilex/sortilex-fetch.so
       ./usr/libexec/sortilex/sortilex-pdf-text
       ./usr/share/applications/org.example.sortilex.desktop
       ./usr/share/metainfo/org.example.sortilex.metainfo.xml ./usr/share/man/man1/sortilex.1.gz
       ./usr/share/doc/sortilex/copyright ./usr/share/doc/sortilex/changelog.Debian.gz)
for size in "${sizes[@]}"; do paths+=("./usr/share/icons/hicolor/${size}x${size}/apps/sortilex.png"); done
for path in "${paths[@]}"; do
  if ! grep -q " $path\$" <<<"$contents"; then
    echo "$deb lacks $path" >&2
    exit 1
  fi
done
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends" >&2
grep -q libsdl2 <<<"$depends" || { echo "$deb does not depend on SDL2" >&2; exit 1; }
grep -q libpoppler-cpp <<<"$depends" || { echo "$deb does not depend on Poppler's C++ library" >&2; exit 1; }
grep -q libcurl4 <<<"$depends" || { echo "$deb does not depend on libcurl" >&2; exit 1; }

# lintian: no error and no warning but those the README explains (under "Installing"),
# named here. Its notes (I:) are printed for the reader.
explained=(initial-upload-closes-no-bugs maintscript-calls-ldconfig)
lintian --display-info --fail-on error,warning --suppress-tags "$(IFS=,; echo "${explained[*]}")" "$deb" >&2 ||
  { echo "lintian finds fault with $deb" >&2; exit 1; }

# apt accepts it (dependencies resolvable), without installing anything here.
apt-get install --simulate "./$deb" >/dev/null || { echo "apt-get would not install $deb" >&2; exit 1; }

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.sortilex.metainfo.xml" >&2 ||
  { echo "appstreamcli rejects the metainfo" >&2; exit 1; }
# The desktop entry: no error and no warning (its hint that Education and Science are both main
# categories is what places it in both menus, and is printed for the reader); files opened with
# the program, of the types it imports.
entry="$root/usr/share/applications/org.example.sortilex.desktop"
validated="$(desktop-file-validate "$entry" 2>&1)" || { echo "desktop-file-validate rejects the entry: $validated" >&2; exit 1; }
[ -z "$validated" ] || echo "$validated" >&2
if grep -Eq '(error|warning): ' <<<"$validated"; then echo "desktop-file-validate finds fault with the entry" >&2; exit 1; fi
grep -qx 'Exec=sortilex %F' "$entry" || { echo "the desktop entry does not hand its files to sortilex" >&2; exit 1; }
for type in text/csv application/pdf text/plain; do
  grep -q "^MimeType=.*\b$type;" "$entry" || { echo "the desktop entry does not open $type" >&2; exit 1; }
done

# The changelog's newest entry is this package's version, the metainfo's newest release its
# upstream part.
package_version="$(dpkg-deb -f "$deb" Version)"
gzip -dc "$root/usr/share/doc/sortilex/changelog.Debian.gz" | head -n 1 | grep -qF "sortilex ($package_version)" ||
  { echo "changelog.Debian's newest entry is not $package_version" >&2; exit 1; }
grep -m 1 "<release " "$root/usr/share/metainfo/org.example.sortilex.metainfo.xml" |
  grep -qF "version=\"${package_version%-*}\"" ||
  { echo "the metainfo's newest release is not ${package_version%-*}" >&2; exit 1; }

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
# Each icon is a PNG of its directory's size (width and height of the header chunk).
for size in "${sizes[@]}"; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/sortilex.png"
  header="$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')"
  [ "$header" = "$(printf '%08x%08x' "$size" "$size")" ] || { echo "$png is not $size by $size ($header)" >&2; exit 1; }
  # Colour type 6, RGB with alpha, and a clear corner: no white square on a dark panel.
  [ "$(od -An -tx1 -j25 -N1 "$png" | tr -d ' \n')" = 06 ] || { echo "$png has no alpha channel" >&2; exit 1; }
  corner="$(convert "$png" -format '%[fx:int(255*p{0,0}.a)]' info:)"
  [ "$corner" = 0 ] || { echo "$png is not clear in its corner (alpha $corner)" >&2; exit 1; }
done
