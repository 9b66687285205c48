#!/bin/bash
# The installed start command in a real terminal (tmux), with a home of its
# own: the first start fills the user's class folder and shows the pupil
# chooser; a second start, after the teacher edited chapters (one of them
# under a lower-case name) and removed another, keeps the edits, brings back
# the removed one and leaves the settings, the roster and the results as
# they were.
# Usage: start_command.sh BUILD-DIR PREFIX PATH-TO-KAMIX1
. "$(dirname "$0")/lib.sh" "$1" "$2"
. "$(dirname "$0")/../e2e/lib.sh" "$3"
trap 'cleanup; rm -rf "$ROOT"' EXIT

home=$SCRATCH/home
class=$home/.local/share/kamix
shipped=$INSTALLED/share/kamix
mkdir "$home"

# Each start on a tmux server of its own: a new session on a server that is
# still ending would fail.
start_kamix() {
    tmux -L "$SOCKET" kill-server 2> /dev/null || true
    SOCKET="kamix-install-$$-$1"
    start_pane 80 25 env -i HOME="$home" PATH=/usr/bin:/bin TERM=tmux-256color LC_ALL=C.UTF-8 \
        sh -c '"$0"; echo "status $?"; exec sleep 600' "$INSTALLED/bin/kamix"
}

start_kamix 1
wait_for_text "As-tu déjà travaillé avec moi ?"
for file in "$shipped"/*; do
    cmp -s "$file" "$class/${file##*/}" || fail "${file##*/} was not copied into the class folder"
done
# A name, then the way out; the program writes its settings file.
keys Enter
wait_for_text "cris ton pr"
keys -l anne
keys Enter
wait_for_text "MENU"
keys Escape
wait_for_text "Veux-tu vraiment quitter KAMIX ?"
keys Enter
wait_for_text "status 0"
[ -f "$class/INI.DAT" ] || fail "the program did not write INI.DAT in the class folder"

# The teacher's changes, and a roster and results of earlier runs.
printf 'ANNE\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n' > "$class/PRENOM.DAT"
seq 1 510 | sed 's/^/ 0/; s/$/\r/' > "$class/ANNE.BIL"
printf 'mon exercice\r\n' >> "$class/CALC03.DAT"
printf 'mon chapitre\r\n' > "$class/calc05.dat"
rm "$class/CALC05.DAT" "$class/MENT02.DAT"
mkdir "$SCRATCH/before"
cp -p "$class"/* "$SCRATCH/before/"
# A program that the class folder must never run.
printf '#!/bin/sh\ntouch "%s/piege"\n' "$SCRATCH" > "$class/KAMIX1"
chmod 755 "$class/KAMIX1"

start_kamix 2
wait_for_text "As-tu déjà travaillé avec moi ?"
for file in "$SCRATCH"/before/*; do
    cmp -s "$file" "$class/${file##*/}" || fail "${file##*/} changed at the second start"
done
[ -e "$class/CALC05.DAT" ] && fail "CALC05.DAT copied beside the teacher's calc05.dat"
cmp -s "$shipped/MENT02.DAT" "$class/MENT02.DAT" || fail "the removed MENT02.DAT did not come back"
[ -e "$SCRATCH/piege" ] && fail "the class folder's program ran"
echo "ok"
