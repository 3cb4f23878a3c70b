#!/usr/bin/env bash
# Builds the Debian package as the README says, with ./package.sh in a copy
# of the checkout (a build folder of its own, at a path with spaces and
# letters beyond ASCII, with no locale set), and checks what apt, lintian,
# man and a software centre get from it.
# Usage: package.sh SOURCE_DIR WORK_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/desktop_entry.sh"
. "$here/odd_checkout.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package: $*"; exit 1; }

odd_checkout "$1" "$2"
# Started by a path relative to the folder it is called from.
built="$(cd "$checkout/.." && without_locale "./$(basename "$checkout")/package.sh" 2>"$scratch/package.log")" ||
    { cat "$scratch/package.log"; fail "package.sh failed"; }
shopt -s nullglob
debs=("$checkout"/build-package/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one .deb, found ${#debs[@]}"
[ "$built" = "${debs[0]}" ] || fail "package.sh printed '$built', not the path of ${debs[0]}"
mkdir "$scratch/out"
deb="$scratch/out/$(basename "$built")"
cp "$built" "$deb"
field() { dpkg-deb -f "$deb" "$1"; }

if command -v lintian >/dev/null; then
    # Info tags too: hardening-no-bindnow is one.
    lintian --fail-on error -I "$deb" >"$scratch/lintian.txt" 2>&1 || { cat "$scratch/lintian.txt"; fail "lintian reports errors"; }
    ! grep -E 'hardening-' "$scratch/lintian.txt" || fail "the binary is not built with Debian's hardening flags"
else
    echo "lintian not installed: not run"
fi

version="$(field Version)"
[ "$(basename "$deb")" = "quorlen_${version}_$(dpkg --print-architecture).deb" ] || fail "file name $(basename "$deb")"
[ "$(field Package)" = quorlen ] || fail "Package: $(field Package)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
# A synopsis line and a long description under it.
[ "$(field Description | sed -n '2,$p' | wc -l)" -ge 2 ] || fail "no long description"

# Every library the binary links must be a dependency, through the package
# that holds it here.
dpkg-deb -x "$deb" "$scratch/root"
bin="$scratch/root/usr/bin/quorlen"
depends=",$(field Depends | tr -d ' '),"
for soname in $(objdump -p "$bin" | awk '$1 == "NEEDED" {print $2}'); do
    path="$(ldd "$bin" | awk -v so="$soname" '$1 == so {print $3}')"
    pkg="$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")")"
    pkg="${pkg%%:*}"
    [[ "$depends" =~ [,\|]"$pkg"[\(,\|] ]] || fail "$soname ($pkg) is not in Depends: $(field Depends)"
done
# The panels read their font as a file, which no library pulls in.
[[ "$depends" == *,fonts-dejavu-core,* ]] || fail "fonts-dejavu-core is not in Depends: $(field Depends)"
# man quorlen needs the man program, which a base system lacks.
[[ ",$(field Recommends | tr -d ' ')," == *,man-db,* ]] || fail "man-db is not in Recommends: $(field Recommends)"

# Exactly these files, owned by root; the AppStream file is named by its id.
appstream_id="$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$scratch"/root/usr/share/metainfo/*.metainfo.xml)"
[ -n "$appstream_id" ] || fail "no AppStream id"
expected="./usr/bin/quorlen
./usr/share/applications/quorlen.desktop
./usr/share/doc/quorlen/changelog.gz
./usr/share/doc/quorlen/copyright
./usr/share/icons/hicolor/128x128/apps/quorlen.png
./usr/share/icons/hicolor/16x16/apps/quorlen.png
./usr/share/icons/hicolor/22x22/apps/quorlen.png
./usr/share/icons/hicolor/24x24/apps/quorlen.png
./usr/share/icons/hicolor/256x256/apps/quorlen.png
./usr/share/icons/hicolor/32x32/apps/quorlen.png
./usr/share/icons/hicolor/48x48/apps/quorlen.png
./usr/share/icons/hicolor/64x64/apps/quorlen.png
./usr/share/icons/hicolor/scalable/apps/quorlen.svg
./usr/share/man/man1/quorlen.1.gz
./usr/share/metainfo/$appstream_id.metainfo.xml"
listing="$(dpkg-deb -c "$deb")"
files="$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sort)"
[ "$files" = "$expected" ] || { diff <(echo "$expected") <(echo "$files") || true; fail "files differ"; }
awk '$2 != "root/root" {exit 1}' <<<"$listing" || fail "a file not owned by root"
[[ "$(grep ' ./usr/bin/quorlen$' <<<"$listing")" == -rwxr-xr-x* ]] || fail "usr/bin/quorlen is not 0755"

# Each PNG icon is of the size its folder names.
for png in "$scratch"/root/usr/share/icons/hicolor/*/apps/quorlen.png; do
    size="$(basename "$(dirname "$(dirname "$png")")")"
    [ "$(identify -format '%wx%h %m' "$png")" = "$size PNG" ] || fail "$png is $(identify -format '%wx%h %m' "$png")"
done

metainfo="$scratch/root/usr/share/metainfo/$appstream_id.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "AppStream file not valid"
# No address that leads nowhere, in the AppStream file or the package's fields.
placeholder='[a-z]+://([^/" <]*\.)?(example|invalid|test|localhost)([/:" <]|$)|[a-z]+://([^/" <]*\.)?example\.(com|net|org)'
! grep -Eo "$placeholder" "$metainfo" || fail "the AppStream file names a placeholder address"
! dpkg-deb -f "$deb" | grep -Eo "$placeholder" || fail "the package names a placeholder address"
grep -q "<release version=\"$version\"" "$metainfo" || fail "AppStream release is not $version"
# A software centre shows what the program offers, as it is used: a pick
# takes Shift+Ctrl, and each of the learner's views is named.
description="$(sed -n '/<description>/,/<\/description>/p' "$metainfo" | tr -s ' \n' '  ')"
for feature in "Shift+Ctrl and a click select a solid" "Local axes" "Guides" "Code" "Steps" "Exercise"; do
    [[ "$description" == *"$feature"* ]] || fail "the AppStream description does not say '$feature'"
done
launchable="$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")"
[ -f "$scratch/root/usr/share/applications/$launchable" ] || fail "AppStream names desktop entry '$launchable', not shipped"
check_desktop_entry "$scratch/root/usr/share/applications/quorlen.desktop"

# The page as man shows it, with every warning groff can give.
page="$scratch/root/usr/share/man/man1/quorlen.1.gz"
warnings="$(MANWIDTH=80 man --warnings=w -E UTF-8 -l "$page" 2>&1 >/dev/null)" || fail "man failed: $warnings"
[ -z "$warnings" ] || { echo "$warnings"; fail "the manual page has warnings"; }
zcat "$page" | grep -q "^\.TH QUORLEN 1 .*\"Quorlen $version\"" || fail "manual page is not of version $version"

# What the packaged binary says of itself, without a display.
said="$(env -u DISPLAY "$bin" --version)" || fail "--version of the packaged binary failed"
[ "$said" = "quorlen $version" ] || fail "--version says '$said', the package is $version"
echo "package $(basename "$deb") ok"
