#!/usr/bin/env bash
# The real program on a virtual X server, driven as a user would: type a paragraph with
# umlauts, export with Ctrl+E, read the markup from the real clipboard, go back with Ctrl+B
# and quit through the menu.
set -euo pipefail
binary=$(realpath "$1")
work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A display number nobody uses, chosen by the server itself.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM

"$binary" >"$work/app.log" 2>&1 &
app=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Vardenholm Bucheditor$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window"
xdotool windowfocus --sync "$window"
sleep 0.3

text='Grüße, Weiß & "<Zitat>"'
xdotool type --delay 15 "$text"
xdotool key --delay 50 ctrl+e
sleep 0.3
xclip -o -selection clipboard -t UTF8_STRING >"$work/clipboard" || fail "clipboard empty"
printf '<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Magic Cards">%s</FONT></DIV><BR>\r\n' "$text" >"$work/expected"
cmp "$work/clipboard" "$work/expected" || {
    od -c "$work/clipboard" | head -20
    fail "clipboard differs from the expected markup"
}

xdotool key --delay 50 ctrl+b
# Datei, then the last item of the menu: Beenden.
xdotool mousemove --window "$window" 20 10 click 1
sleep 0.3
xdotool key --delay 80 Up Return
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not quit"
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "exit status $status"
echo "1 passed, 0 failed"
