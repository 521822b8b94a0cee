#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that a desktop would find the
# program: executable on the PATH, a valid desktop entry naming it, its icon in every size.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

app=vardenholm-bucheditor
[ -x "$prefix/bin/$app" ] || fail "no executable bin/$app"
entry="$prefix/share/applications/$app.desktop"
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "desktop entry invalid"
grep -qx "Name=Vardenholm Bucheditor" "$entry" || fail "desktop entry has another name"
grep -qx "Exec=$app %F" "$entry" || fail "desktop entry does not start bin/$app with the files"
grep -qx "MimeType=application/x-$app;" "$entry" || fail "desktop entry opens no book"
mime="$prefix/share/mime/packages/$app.xml"
[ -f "$mime" ] || fail "no file type for books"
xmllint --noout "$mime" || fail "file type is no XML"
grep -q '<glob pattern="\*.buch"/>' "$mime" || fail "file type does not name *.buch"
# The desktop's own database, built from it, knows a book by its name.
update-mime-database "$prefix/share/mime" || fail "update-mime-database refuses the file type"
grep -q "application/x-$app:\*.buch" "$prefix/share/mime/globs" || fail "no glob for *.buch"
grep -qx "Icon=$app" "$entry" || fail "desktop entry names another icon"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$app.svg" ] || fail "no scalable icon"
for size in 16 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png"
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    file "$png" | grep -q "PNG image data, $size x $size" || fail "$png is not ${size}x${size}"
done
unexpected=$(find "$prefix" -type f | grep -v -e "/bin/$app\$" -e "/applications/$app.desktop\$" \
    -e "/mime/" \
    -e "/icons/hicolor/.*/apps/$app\.\(png\|svg\)\$" || true)
[ -z "$unexpected" ] || fail "unexpected files: $unexpected"
echo "1 passed, 0 failed"
