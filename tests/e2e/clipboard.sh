#!/usr/bin/env bash
# The real program on a virtual X server, driven as a user would, read through the real X
# clipboard:
#  1. type a paragraph with umlauts, export with Ctrl+E, read the markup from the clipboard,
#     go back with Ctrl+B and quit through the menu: exit status 0;
#  2. put book markup on the clipboard, paste it with Ctrl+V into a fresh editor, export it
#     again: the same markup comes back;
#  3. with the keyboard alone, through the menus' access letters, give a paragraph a face and a
#     colour, type on (the words go after it, nothing is replaced), give it an alignment; try to quit with Alt+D and "Beenden", keep the book with
#     "Abbrechen" when asked; export with Ctrl+E, then quit without a question: exit status 0;
#  4. with a clipboard manager running (xclipboard), the exported markup is still on the
#     clipboard after the program has quit;
#  5. type a misspelt word, correct it through the context menu opened with the Menu key
#     (its first correction lit), export: the corrected markup is on the clipboard;
#  6. type a formatted book, kill the program with SIGKILL once its draft is kept, start it
#     again: the export gives the same markup;
#  7. kill it while a large paste is being kept: started again, it has the book as it was
#     before the paste or with all of it, nothing in between;
#  8. rename a character with Ctrl+H, in the find bar below the page, in a book of three
#     paragraphs in three faces and colours: each paragraph keeps its own in the markup;
#  9. add an unknown word with "Zum Wörterbuch hinzufügen" from the menu F7 opens, start the
#     program again: F7 finds nothing to correct in it;
# 9b. open a second window with Ctrl+N and add an unknown word there: in the first window,
#     open beside it in the same editor, F7 finds nothing to correct in it;
# 10. type a book, save it with Ctrl+S through the real file dialog into "Meine Bücher", quit,
#     start the program with the file on its command line (or, E2E_OPEN_WITH, as the desktop
#     opens a file by its type): the export gives the same markup; change it, quit, and save
#     from the question with Return: the file holds the change.
# 10b. open "Fassungen" from the menu "Datei" with the keyboard, bring back the first save of
#     step 10: the export gives its markup; Ctrl+Z: the export gives the second save's;
# 11. (native) with the saved book open and a sentence typed, another program changes the
#     file: the bar offers "Neu laden"; Alt+N asks first, and Escape ("Abbrechen") keeps the
#     sentence; a second start with the same book (a double-click) hands it over and opens no
#     second window;
# 12. (as root, where a small file system can be mounted) a save onto a full disk says so,
#     the book stays marked unsaved and the old file stays whole.
# 13. (before 11, under Wine too) type "Das Wetter ist schön heute", open the context menu in
#     "schön" with the Menu key and take the first word of "Synonyme": the markup has the
#     thesaurus's first synonym in place of "schön", and nothing else changed.
#  The program is the command given, with its arguments: "clipboard.sh PROGRAM", or
#  "clipboard.sh wine PROGRAM.exe" for the Windows build.
set -euo pipefail
program=("$@")
[ -f "$1" ] && program[0]=$(realpath "$1")
work=$(mktemp -d)
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "${disk:-}" ] && umount "$disk" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/app.log" ] && tail -n 20 "$work/app.log" >&2
    exit 1
}

# A display number nobody uses, chosen by the server itself.
exec 3>"$work/display"
# Kept alive between clients: it would otherwise forget the keyboard set up below whenever the
# last client leaves.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY"
unset QT_QPA_PLATFORM
# The running editor's socket, where a second start finds it: this test's own.
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The program keeps its drafts and word list here, not in the user's own folder (under Wine,
# E2E_DATA names the Windows user's folder, which the test's own prefix holds).
export XDG_DATA_HOME="$work/data"
data_dir=${E2E_DATA:-$XDG_DATA_HOME/Vardenholm Bucheditor}
if [ "${E2E_KEYBOARD:-}" = de ]; then
    # A German keyboard, as a player has it: ä, ö, ü and ß on keys of their own, set before
    # any program starts (Wine reads the layout when it first connects).
    setxkbmap de || fail "cannot set up the German keyboard"
else
    # Keys of their own for the characters typed below that the server's US keyboard lacks,
    # set before the program starts: otherwise xdotool remaps a spare key for each of them
    # for a moment, and a busy program that reads the key after the mapping is gone loses
    # the letter.
    xmodmap -e "keycode 247 = udiaeresis Udiaeresis" -e "keycode 248 = ssharp ssharp" \
        -e "keycode 249 = adiaeresis Adiaeresis" -e "keycode 250 = odiaeresis Odiaeresis" ||
        fail "cannot set up the keyboard"
fi
# How the clipboard is read: the X clipboard, or (E2E_READ_CLIPBOARD) a command that prints
# what the program under test put there.
read_clipboard_now() {
    if [ -n "${E2E_READ_CLIPBOARD:-}" ]; then
        $E2E_READ_CLIPBOARD 2>/dev/null
    else
        xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null
    fi
}

# Starts the program, with the arguments given, and waits for its window, titled as
# $title says (a pattern).
title='^Vardenholm Bucheditor$'
start_editor() {
    window=""
    # A program that could not reach the display is started again, its log kept.
    for _ in 1 2 3; do
        "${program[@]}" "$@" >>"$work/app.log" 2>&1 &
        app=$!
        for _ in $(seq 100); do
            window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1 || true)
            [ -n "$window" ] && break
            kill -0 "$app" 2>/dev/null || break
            sleep 0.1
        done
        [ -n "$window" ] && break
        echo "the program ended before its window appeared; starting it again" >&2
        kill "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
    done
    [ -n "$window" ] || fail "no window"
    xdotool windowfocus --sync "$window"
    sleep 0.3
}

quit_through_menu() {
    # Datei, then the last item of the menu: Beenden. A slow program may not have opened
    # the menu yet when the keys arrive; then they land in the text, and we try again.
    # A program that is ending may have taken its window away already: that is no failure.
    for _ in 1 2 3 4 5; do
        xdotool mousemove --window "$window" 20 10 click 1 2>/dev/null || true
        sleep 0.5
        xdotool key --delay 80 Up Return
        for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$app" 2>/dev/null || break
        xdotool key Escape
    done
    kill -0 "$app" 2>/dev/null && fail "the program did not quit"
    local status=0
    wait "$app" || status=$?
    app=""
    [ "$status" -eq 0 ] || fail "exit status $status"
}

# Waits until the clipboard holds something other than $2, then writes it to $1; fails
# (returns 1) when it does not change within five seconds.
read_clipboard() {
    for _ in $(seq 50); do
        if read_clipboard_now >"$1" &&
            [ -s "$1" ] && [ "$(cat "$1")" != "$2" ]; then
            return 0
        fi
        sleep 0.1
    done
    : >"$1"
    return 1
}

# Runs the function $1 in the book, exports, and reads the markup into $2 until it is
# exactly $3; fails as $4 says when it never is. On a starved machine the synthetic key
# events themselves can go missing before they reach the program, so the steps are tried
# again from the book (each starts by emptying it); the markup that comes out must be exact.
export_until() {
    local steps=$1 out=$2 expected=$3 what=$4
    for attempt in 1 2 3 4 5; do
        echo -n placeholder | xclip -i -selection clipboard
        "$steps"
        xdotool key --delay 50 ctrl+e
        read_clipboard "$out" placeholder && cmp -s "$out" "$expected" && return 0
        echo "attempt $attempt differs ($what); again" >&2
        xdotool key --delay 50 Escape Escape Escape ctrl+b
    done
    od -c "$out" | head -20
    fail "$what"
}

type_text() {
    xdotool key --delay 50 ctrl+a Delete
    xdotool type --delay 60 "$text"
}

# Types $text into an emptied editor and exports it; the markup read is left in $1.
type_and_export() {
    printf '<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Magic Cards">%s</FONT></DIV><BR>\r\n' "$text" >"$work/expected"
    export_until type_text "$1" "$work/expected" "the typed text was exported otherwise"
}

# 1. Typed, exported, read.
start_editor
text=${E2E_TEXT:-'Grüße, Weiß & "<Zitat>"'}
type_and_export "$work/clipboard"
# The markup view on top has the keys: Ctrl+A, Ctrl+C copy the markup again, not the book.
echo -n placeholder | xclip -i -selection clipboard
xdotool key --delay 80 ctrl+a ctrl+c
read_clipboard "$work/copied" placeholder || fail "Ctrl+A, Ctrl+C after the export copied nothing"
cmp "$work/copied" "$work/expected" || { od -c "$work/copied" | head; fail "Ctrl+A, Ctrl+C after the export copied something else"; }
xdotool key --delay 50 ctrl+b
quit_through_menu

# 2. Markup pasted into a fresh editor and exported again.
{
    printf '<DIV ALIGN="CENTER"><FONT COLOR="FF0000" FACE="Century Gothic">Kapitel Eins</FONT></DIV><BR>\r\n'
    printf '<BR>\r\n'
    printf '<DIV ALIGN="RIGHT"><FONT COLOR="00FF00" FACE="Ostrelan">Grün &amp; "weiß"</FONT></DIV><BR>\r\n'
    printf '<DIV ALIGN="LEFT"><FONT COLOR="CCCCCC" FACE="Magic Cards"><IMG SRC="test.tga" WIDTH="128" HEIGHT="128"></FONT></DIV><BR>\r\n'
    printf '<BR>\r\n'
} >"$work/book"
paste_book() {
    xclip -i -selection clipboard -t UTF8_STRING "$work/book"
    xdotool key --delay 50 ctrl+a Delete ctrl+v
    sleep 0.3
    # Something else on the clipboard, so that only the export can bring the book back.
    echo -n placeholder | xclip -i -selection clipboard
}
start_editor
export_until paste_book "$work/again" "$work/book" "the pasted markup came back otherwise"
quit_through_menu

# 3. Keyboard only: Format > Century Gothic, Format > Farbe > Rot, Format > Zentriert.
start_editor
printf '<DIV ALIGN="CENTER"><FONT COLOR="FF0000" FACE="Century Gothic">Heldenbuch Eins</FONT></DIV><BR>\r\n' >"$work/expected"
format_by_keyboard() {
    xdotool key --delay 50 ctrl+a Delete
    xdotool type --delay 60 Heldenbuch
    xdotool key --delay 150 alt+f c alt+f f r
    sleep 0.3
    # The caret is where it was: what is typed now goes after the paragraph's text.
    xdotool type --delay 60 ' Eins'
    xdotool key --delay 150 alt+f z
    sleep 0.3
    # Not exported yet: quitting asks, and Escape is "Abbrechen".
    xdotool key --delay 150 alt+d b
    sleep 0.5
    xdotool key Escape
    sleep 0.3
    kill -0 "$app" 2>/dev/null || fail "quitting with an unexported book did not ask"
    # No window manager here to give the focus back once the question is gone.
    xdotool windowfocus --sync "$window"
}
export_until format_by_keyboard "$work/keyboard" "$work/expected" "formatting by keyboard differs"
xdotool key --delay 50 ctrl+b
xdotool key --delay 150 alt+d b
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "Alt+D, B did not quit"
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "exit status $status"

# 4. The markup outlives the program where a clipboard manager keeps it.
xclipboard >>"$work/xclipboard.log" 2>&1 &
manager=$!
sleep 0.5
start_editor
type_and_export "$work/kept"
xdotool key --delay 50 ctrl+b
quit_through_menu
sleep 0.5
read_clipboard_now >"$work/kept" || true
kill "$manager" 2>/dev/null || true
cmp "$work/kept" "$work/expected" || { od -c "$work/kept" | head; fail "the markup did not outlive the program"; }

# 5. A misspelling corrected by keyboard: the Menu key at the caret, the first suggestion.
start_editor
printf '<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Magic Cards">Der Drache</FONT></DIV><BR>\r\n' >"$work/expected"
# The dictionary comes after the window; a menu opened before it has no suggestions.
sleep 1
correct_by_keyboard() {
    xdotool key --delay 50 ctrl+a Delete
    xdotool type --delay 60 "Der Drahce"
    xdotool key --delay 300 Menu Return
    sleep 0.3
}
export_until correct_by_keyboard "$work/corrected" "$work/expected" "the misspelling was not corrected"
xdotool key --delay 50 ctrl+b
quit_through_menu

# Kills the program as a crash or a power cut would: no question, nothing written on the way.
kill_editor() {
    kill -KILL "$app"
    wait "$app" 2>/dev/null || true
    app=""
}

# Kills the program, starts it again, and exports what it brings back into $1.
killed_and_exported() {
    kill_editor
    start_editor
    echo -n placeholder | xclip -i -selection clipboard
    xdotool key --delay 50 ctrl+e
    read_clipboard "$1" placeholder || fail "nothing exported after the restart"
}

# 6. A formatted book outlives a SIGKILL.
start_editor
{
    printf '<DIV ALIGN="CENTER"><FONT COLOR="FF0000" FACE="Century Gothic">Kapitel Eins</FONT></DIV><BR>\r\n'
    printf '<DIV ALIGN="RIGHT"><FONT COLOR="0000FF" FACE="Ostrelan">Gr\xc3\xbc\xc3\x9fe</FONT></DIV><BR>\r\n'
} >"$work/expected"
type_formatted_book() {
    xdotool key --delay 50 ctrl+a Delete
    xdotool type --delay 60 "Kapitel Eins"
    # The colour command leaves the paragraph selected: End, so that Return keeps it.
    xdotool key --delay 150 alt+f c alt+f f r alt+f z End Return
    xdotool type --delay 60 "Grüße"
    xdotool key --delay 150 alt+f o alt+f f b alt+f r
    sleep 0.3
}
export_until type_formatted_book "$work/typed" "$work/expected" "the formatted book was not typed"
xdotool key --delay 50 ctrl+b
# Kept about a second after the last change; the export changed nothing.
sleep 2.5
killed_and_exported "$work/back"
cmp "$work/back" "$work/expected" || { od -c "$work/back" | head; fail "the book did not come back after SIGKILL"; }
xdotool key --delay 50 ctrl+b
quit_through_menu

# 7. A SIGKILL while a large paste is being kept.
start_editor
printf '<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Magic Cards">Kurz</FONT></DIV><BR>\r\n' >"$work/before"
text=Kurz
export_until type_text "$work/short" "$work/before" "the short book was not typed"
xdotool key --delay 50 ctrl+b
sleep 2.5
: >"$work/paste"
cp "$work/before" "$work/after"
for i in $(seq 2000); do
    line="Zeile $i der langen Einf\xc3\xbcgung, die gerade gesichert wird, bis sie ganz ist."
    printf "\n$line" >>"$work/paste"
    printf "<DIV ALIGN=\"LEFT\"><FONT COLOR=\"000000\" FACE=\"Magic Cards\">$line</FONT></DIV><BR>\r\n" >>"$work/after"
done
xclip -i -selection clipboard -t UTF8_STRING "$work/paste"
xdotool key --delay 50 ctrl+End ctrl+v
# About when the paste's draft is being written.
sleep 1.1
killed_and_exported "$work/back"
if cmp -s "$work/back" "$work/after"; then
    echo "the paste had been kept"
elif cmp -s "$work/back" "$work/before"; then
    echo "the book before the paste had been kept"
else
    head -c 300 "$work/back" | od -c | head; fail "a half-kept book after SIGKILL"
fi
xdotool key --delay 50 ctrl+b
quit_through_menu

# 8. A character renamed everywhere with Ctrl+H.
start_editor
{
    printf '<DIV ALIGN="CENTER"><FONT COLOR="FF0000" FACE="Century Gothic">Mara ritt los</FONT></DIV><BR>\r\n'
    printf '<DIV ALIGN="RIGHT"><FONT COLOR="0000FF" FACE="Ostrelan">Wo ist Mara?</FONT></DIV><BR>\r\n'
    printf '<DIV ALIGN="LEFT"><FONT COLOR="00FF00" FACE="Magic Cards">Mara und Mara</FONT></DIV><BR>\r\n'
} >"$work/book"
sed 's/Mara/Lysander/g' "$work/book" >"$work/expected"
rename_by_ctrl_h() {
    xclip -i -selection clipboard -t UTF8_STRING "$work/book"
    xdotool key --delay 50 ctrl+a Delete ctrl+v ctrl+Home
    sleep 0.3
    # The bar below the page takes the keys: the search field first; Alt+U the
    # replacement's, Alt+A "Alle ersetzen", Escape back to the book.
    xdotool key --delay 100 ctrl+h
    sleep 0.3
    xdotool key --delay 50 ctrl+a BackSpace
    xdotool type --delay 60 Mara
    xdotool key --delay 100 alt+u ctrl+a BackSpace
    xdotool type --delay 60 Lysander
    xdotool key --delay 150 alt+a
    sleep 0.3
    xdotool key --delay 100 Escape
    echo -n placeholder | xclip -i -selection clipboard
}
export_until rename_by_ctrl_h "$work/renamed" "$work/expected" "the character was not renamed"
xdotool key --delay 50 ctrl+b
xdotool key --delay 50 ctrl+a Delete
quit_through_menu

# 9. A word of the player's own, known at the next start.
printf '<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Magic Cards">Quarzelbrand</FONT></DIV><BR>\r\n' >"$work/expected"
start_editor
# The dictionary comes after the window.
sleep 2
# Types the word $1 alone in the window $2 and adds it to the player's words from the menu
# F7 opens; fails as $3 says when it never reaches the word list.
add_own_word() {
    for attempt in 1 2 3; do
        xdotool windowfocus --sync "$2"
        sleep 0.3
        xdotool key --delay 50 ctrl+a Delete
        xdotool type --delay 60 "$1"
        # F7 selects it and opens its menu; Z is "Zum Wörterbuch hinzufügen".
        xdotool key --delay 300 ctrl+Home F7 z
        sleep 0.3
        grep -qx "$1" "$data_dir/woerterbuch.txt" 2>/dev/null && break
        echo "adding attempt $attempt did not reach the word list; again" >&2
        xdotool key --delay 50 Escape Escape
    done
    grep -qx "$1" "$data_dir/woerterbuch.txt" || fail "$3"
    xdotool key --delay 50 ctrl+a Delete
}
add_own_word Quarzelbrand "$window" "the word was not added to the word list"
quit_through_menu
start_editor
sleep 2
type_own_word() {
    xdotool key --delay 50 ctrl+a Delete
    xdotool type --delay 60 Quarzelbrand
    # Were it still marked, F7 would open its menu and Return take a correction.
    xdotool key --delay 300 End F7 Return
}
export_until type_own_word "$work/known" "$work/expected" "the added word is marked after a restart"
xdotool key --delay 50 ctrl+b
quit_through_menu

# 9b. Two books in one editor: a word added in one window is known in the other at once.
printf '<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Magic Cards">Grimbolt</FONT></DIV><BR>\r\n' >"$work/expected"
start_editor
sleep 2
first=$window
xdotool key --delay 100 ctrl+n
second=""
for _ in $(seq 50); do
    second=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | grep -vx "$first" | head -1 || true)
    [ -n "$second" ] && break
    sleep 0.1
done
[ -n "$second" ] || fail "\"Neu\" opened no second window"
add_own_word Grimbolt "$second" "the word was not added in the second window"
xdotool windowfocus --sync "$first"
sleep 0.3
type_grimbolt() {
    xdotool key --delay 50 ctrl+a Delete
    xdotool type --delay 60 Grimbolt
    # Were it still marked in this window, F7 would open its menu and Return correct it.
    xdotool key --delay 300 End F7 Return
}
export_until type_grimbolt "$work/known" "$work/expected" \
    "a word added in one window is still marked in the other"
xdotool key --delay 50 ctrl+b
# The second window, empty, closes without a question; the editor runs on with the first.
xdotool windowfocus --sync "$second"
sleep 0.3
xdotool key --delay 150 alt+d b
for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$title" 2>/dev/null | grep -qx "$second" || break
    sleep 0.1
done
kill -0 "$app" 2>/dev/null || fail "closing one window ended the editor"
window=$first
quit_through_menu

# 10. A book saved through the file dialog, opened again from the command line.
books="$work/Meine Bücher"
mkdir -p "$books"
book="$books/Die Chronik.buch"
dialog_path="$books/Die Chronik"
[ "${program[0]}" = wine ] && dialog_path=$(winepath -w "$dialog_path")
printf '<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Magic Cards">Die Chronik</FONT></DIV><BR>\r\n' >"$work/expected"
start_editor
for attempt in 1 2 3; do
    xdotool key --delay 50 ctrl+a Delete
    xdotool type --delay 60 "Die Chronik"
    xdotool key --delay 100 ctrl+s
    sleep 1
    # The dialog's name field has the keys, with a name proposed; a new name gets ".buch".
    # Wine's own dialog selects nothing on Ctrl+A: the name is cleared from its start.
    xdotool key --delay 50 ctrl+a BackSpace Home shift+End BackSpace
    xdotool type --delay 60 "$dialog_path"
    xdotool key --delay 100 Return
    for _ in $(seq 30); do [ -s "$book" ] && break; sleep 0.1; done
    cmp -s "$book" "$work/expected" && break
    echo "saving attempt $attempt did not write the book; again" >&2
    xdotool key --delay 50 Escape Escape
    xdotool windowfocus --sync "$window"
done
cmp "$book" "$work/expected" || { od -c "$book" | head; fail "the saved file is not the book's markup"; }
# Named, and saved: no "*" after the name, once the save's own thread has finished. (Wine
# hands the title on without its dash.)
named=""
for _ in $(seq 50); do
    named=$(xdotool search --onlyvisible --name '^Die Chronik\.buch ' 2>/dev/null || true)
    [ -n "$named" ] && break
    sleep 0.1
done
[ -n "$named" ] || fail "the window does not name its book: $(xdotool getwindowname "$window")"
# Saves closer together than ten seconds are one Fassung; the next one, below, is another
# (10b): it waits, if it must, until that much time has passed.
first_save_at=$SECONDS
quit_through_menu
title='^Die Chronik\.buch'
if [ -n "${E2E_OPEN_WITH:-}" ]; then
    # The desktop's opener hands the file on and may return at once: the program is found by
    # its window.
    read -r -a opener <<<"$E2E_OPEN_WITH"
    "${opener[@]}" "$book" >>"$work/app.log" 2>&1 &
    window=""
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "opening the book by its file type showed no window"
    app=$(xdotool getwindowpid "$window") || fail "the opened book's window names no process"
    xdotool windowfocus --sync "$window"
    sleep 0.3
else
    start_editor "$book"
fi
echo -n placeholder | xclip -i -selection clipboard
xdotool key --delay 50 ctrl+e
read_clipboard "$work/opened" placeholder || fail "nothing exported from the opened book"
cmp "$work/opened" "$work/expected" || { od -c "$work/opened" | head; fail "the opened book exports otherwise"; }
xdotool key --delay 50 ctrl+b ctrl+End
xdotool type --delay 60 " geht weiter"
sleep 0.3
while [ $((SECONDS - first_save_at)) -le 10 ]; do sleep 0.2; done
# Quitting asks; Return is "Speichern".
xdotool key --delay 150 alt+d b
sleep 0.8
xdotool key Return
# Natively the program has ended a moment later; under Wine, taking down the question and the
# window takes seconds.
for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "saving from the question did not quit"
wait "$app" 2>/dev/null || true
app=""
grep -q "Die Chronik geht weiter" "$book" || { od -c "$book" | head; fail "the question's Speichern did not save"; }
passed=10

# 10b. The two saves of the book are two Fassungen: the first brought back from the window
# "Fassungen" with the keyboard is the book's text, and one Ctrl+Z brings the second back.
first_saved=$work/expected
printf '<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Magic Cards">Die Chronik geht weiter</FONT></DIV><BR>\r\n' >"$work/second"
start_editor "$book"
xdotool key --delay 150 alt+d g
fassungen=""
for _ in $(seq 50); do
    fassungen=$(xdotool search --onlyvisible --name '^Fassungen ' 2>/dev/null | head -1 || true)
    [ -n "$fassungen" ] && break
    sleep 0.1
done
[ -n "$fassungen" ] || fail "Datei › Fassungen... showed no window"
xdotool windowfocus --sync "$fassungen"
sleep 0.5
# The list has the keys, the newest chosen: the one below it is the first save.
xdotool key --delay 150 Down alt+w
xdotool windowfocus --sync "$window"
sleep 0.3
echo -n placeholder | xclip -i -selection clipboard
xdotool key --delay 50 ctrl+e
read_clipboard "$work/restored" placeholder || fail "nothing exported after the restore"
cmp "$work/restored" "$first_saved" || { od -c "$work/restored" | head; fail "Wiederherstellen did not bring the first save back"; }
echo -n placeholder | xclip -i -selection clipboard
xdotool key --delay 100 ctrl+b ctrl+z ctrl+e
read_clipboard "$work/undone" placeholder || fail "nothing exported after Ctrl+Z"
cmp "$work/undone" "$work/second" || { od -c "$work/undone" | head; fail "Ctrl+Z did not undo the restore in one step"; }
xdotool key --delay 100 ctrl+b ctrl+s
# Saved: no "*" after the name.
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Die Chronik\.buch ' >/dev/null 2>&1 && break
    sleep 0.1
done
quit_through_menu

# 13. A synonym from the context menu, with the real thesaurus: the Menu key in "schön", the
# submenu "Synonyme", its first word. The markup changes in that word alone, and the word is
# the data's first for the entry, without the tags it carries.
if [ "${program[0]}" = wine ]; then
    thesaurus_dir=$(dirname "${program[1]}")/thesaurus
else
    thesaurus_dir=/usr/share/mythes
fi
offset=$(grep -a -m1 '^schön|' "$thesaurus_dir/th_de_DE_v2.idx" | cut -d'|' -f2 | tr -d '\r')
[ -n "$offset" ] || fail "the thesaurus in $thesaurus_dir has no entry for schön"
synonym=$(tail -c +"$((offset + 1))" "$thesaurus_dir/th_de_DE_v2.dat" | sed -n 2p | tr -d '\r' |
    cut -d'|' -f2 | sed 's/([^)]*)//g; s/  */ /g; s/^ //; s/ $//')
[ -n "$synonym" ] || fail "the thesaurus's first word for schön is empty"
printf '<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Magic Cards">Das Wetter ist %s heute</FONT></DIV><BR>\r\n' "$synonym" >"$work/expected"
book_title=$title
title='^Vardenholm Bucheditor$'
start_editor
# The thesaurus is read a moment after the window first shows.
sleep 2
synonym_by_keyboard() {
    xdotool key --delay 50 ctrl+a Delete
    xdotool type --delay 60 "Das Wetter ist schön heute"
    # Back into "schön": before "heute", then past the space.
    xdotool key --delay 100 ctrl+Left Left
    xdotool key --delay 300 Menu Down Right Return
    sleep 0.3
}
export_until synonym_by_keyboard "$work/synonym" "$work/expected" \
    "Synonyme did not put \"$synonym\" in place of schön"
xdotool key --delay 50 ctrl+b
# Exported: quitting asks nothing.
quit_through_menu
title=$book_title
passed=11

# The windows whose title begins as $1 says.
count_windows() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l
}

# Waits up to five seconds for at least $2 such windows: a box over the editor has its title.
await_windows() {
    for _ in $(seq 50); do
        [ "$(count_windows "$1")" -ge "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

# Quits through the menu and answers the close question with "Nicht speichern".
quit_without_saving() {
    for _ in 1 2 3; do
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        sleep 0.3
        xdotool key --delay 150 alt+d b
        await_windows '^Die Chronik\.buch' 2 || true
        sleep 0.3
        xdotool key --delay 100 alt+n
        for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$app" 2>/dev/null || break
        echo "quitting without saving: again ($(xdotool getactivewindow getwindowname 2>/dev/null))" >&2
        xdotool key Escape
    done
    kill -0 "$app" 2>/dev/null && fail "the program did not quit without saving"
    wait "$app" 2>/dev/null || true
    app=""
}

if [ "${program[0]}" != wine ]; then
    # 11. Loading again asks, and a second start hands its book over.
    start_editor "$book"
    xdotool key --delay 50 ctrl+End
    xdotool type --delay 60 " und mehr"
    sleep 0.3
    printf '<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Magic Cards">Anders</FONT></DIV><BR>\r\n' >"$book"
    # Away and back: the window looks at its file when it becomes active again.
    xclock >>"$work/app.log" 2>&1 &
    clock=$!
    for _ in $(seq 50); do
        other=$(xdotool search --onlyvisible --class xclock 2>/dev/null | head -1 || true)
        [ -n "$other" ] && break
        sleep 0.1
    done
    [ -n "$other" ] && xdotool windowfocus --sync "$other"
    sleep 0.3
    xdotool windowfocus --sync "$window"
    sleep 0.5
    kill "$clock" 2>/dev/null || true
    xdotool key --delay 100 alt+n
    await_windows '^Die Chronik\.buch' 2 || fail "\"Neu laden\" over unsaved text did not ask"
    xdotool key Escape
    sleep 0.5
    printf '<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Magic Cards">Die Chronik geht weiter und mehr</FONT></DIV><BR>\r\n' >"$work/expected"
    echo -n placeholder | xclip -i -selection clipboard
    xdotool windowfocus --sync "$window"
    xdotool key --delay 50 ctrl+e
    read_clipboard "$work/kept" placeholder || fail "nothing exported after keeping the book"
    cmp "$work/kept" "$work/expected" || { od -c "$work/kept" | head; fail "\"Abbrechen\" did not keep the typed text"; }
    xdotool key --delay 50 ctrl+b
    # A double-click on the same book while the editor runs.
    timeout 20 "${program[@]}" "$book" >>"$work/app.log" 2>&1 || fail "the second start did not hand its book over"
    sleep 0.5
    [ "$(count_windows '^Die Chronik\.buch')" -eq 1 ] || fail "the book opened in a second window"
    # A busy editor keeps its hand-over: stopped, a later start waits for it and leaves its
    # socket alone; running again, it takes that start's book and the next start's.
    printf '<BR>\r\n' >"$work/Zweites.buch"
    printf '<BR>\r\n' >"$work/Drittes.buch"
    kill -STOP "$app"
    "${program[@]}" "$work/Zweites.buch" >>"$work/app.log" 2>&1 &
    later=$!
    # Waiting on, it says so in a window of its own.
    await_windows '^Vardenholm Bucheditor$' 1 || {
        kill -CONT "$app"
        fail "a start waiting for a busy editor did not say so"
    }
    if ! kill -0 "$later" 2>/dev/null || ! ls "$XDG_RUNTIME_DIR"/*.socket >/dev/null 2>&1; then
        kill -CONT "$app"
        fail "a start did not wait for a busy editor, or took its socket"
    fi
    kill -CONT "$app"
    for _ in $(seq 100); do kill -0 "$later" 2>/dev/null || break; sleep 0.1; done
    wait "$later" || fail "the start that waited did not hand its book over"
    timeout 20 "${program[@]}" "$work/Drittes.buch" >>"$work/app.log" 2>&1 ||
        fail "a start after a busy spell did not reach the editor"
    await_windows '^Zweites\.buch' 1 || fail "the book of the start that waited did not open"
    await_windows '^Drittes\.buch' 1 || fail "the book of the start after it did not open"
    for name in Zweites Drittes; do
        other=$(xdotool search --onlyvisible --name "^$name\.buch" | head -1)
        xdotool windowfocus --sync "$other"
        sleep 0.3
        xdotool key --delay 150 alt+d b
        for _ in $(seq 50); do [ "$(count_windows "^$name\.buch")" -eq 0 ] && break; sleep 0.1; done
    done
    quit_without_saving
    passed=12

    # 12. A save onto a full disk.
    disk="$work/voll"
    mkdir "$disk"
    if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
        full="$disk/Die Chronik.buch"
        cp "$book" "$full"
        cp "$full" "$work/before"
        dd if=/dev/zero of="$disk/voll" bs=4k 2>/dev/null || true
        dd if=/dev/zero of="$disk/rest" bs=1 2>/dev/null || true
        start_editor "$full"
        xdotool key --delay 50 ctrl+End
        xdotool type --delay 60 " und noch viel mehr"
        sleep 0.3
        xdotool key --delay 100 ctrl+s
        await_windows '^Die Chronik\.buch' 2 || fail "a save onto a full disk was not told"
        xdotool key Return
        sleep 0.5
        cmp "$full" "$work/before" || fail "a save onto a full disk changed the old file"
        xdotool getwindowname "$window" | grep -q '^Die Chronik\.buch\*' ||
            fail "the book is not marked unsaved: $(xdotool getwindowname "$window")"
        quit_without_saving
        umount "$disk"
        disk=""
        passed=13
    else
        echo "12. skipped: a small file system is mounted only as the administrator" >&2
        disk=""
    fi
fi
echo "$passed passed, 0 failed"
