#!/bin/bash
# The start command's choice of the class folder, what it says when the
# folder cannot be made or written, and starts at the same moment on one
# shared folder. The programs are not needed for this: without a terminal
# the launcher ends at once, after the start command has done its part.
# Usage: class_folder.sh BUILD-DIR PREFIX SYSCONFDIR
. "$(dirname "$0")/lib.sh" "$1" "$2"

kamix=$INSTALLED/bin/kamix
setting=$ROOT$3/kamix/classe
work=$ROOT/work
mkdir -p "$work/bin" "$(dirname "$setting")"
chmod 755 "$work"
# A dialog program that notes what it was asked to show.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/dialog"\n' "$work" > "$work/bin/zenity"
chmod 755 "$work/bin/zenity"

# Runs the start command with only the given environment (and a PATH).
run() { env -i PATH="$work/bin:/usr/bin:/bin" "$@"; }

# The folder chosen: environment and setting file -> the folder or an error.
check_choice() {
    local expected=$1 setting_text=$2
    shift 2
    rm -f "$setting"
    [ "$setting_text" = none ] || printf '%b' "$setting_text" > "$setting"
    local shown status=0
    shown=$(run "$@" "$kamix" --dossier 2>&1) || status=$?
    case $expected in
        error:*)
            [ "$status" = 1 ] || fail "$* / $setting_text: status $status, not 1"
            [[ $shown == *"${expected#error:}"* ]] || fail "$* / $setting_text: said: $shown" ;;
        *) [ "$status:$shown" = "0:$expected" ] || fail "$* / $setting_text: $status:$shown" ;;
    esac
}
check_choice /home/anne/.local/share/kamix none HOME=/home/anne
check_choice /home/anne/.local/share/kamix none HOME=/home/anne/
check_choice /donnees/kamix none HOME=/home/anne XDG_DATA_HOME=/donnees
check_choice /home/anne/.local/share/kamix none HOME=/home/anne XDG_DATA_HOME=donnees
check_choice "error:la variable HOME" none XDG_DATA_HOME=donnees
check_choice "/srv/kamix/ce1 b" '# le dossier commun\r\n\r\n  /srv/kamix/ce1 b \r\n/autre\r\n' \
    HOME=/home/anne
check_choice /home/anne/.local/share/kamix '# rien\n\n' HOME=/home/anne
check_choice "error:doit nommer un dossier par son chemin complet" 'srv/kamix\n' HOME=/home/anne
# A byte-order mark that an editor saved before the line.
check_choice /srv/kamix/ce1 '\xef\xbb\xbf/srv/kamix/ce1\r\n' HOME=/home/anne
rm -f "$setting"

# A folder that cannot be created: a clear message on the standard error and
# in the desktop's dialog, status 1, nothing started.
touch "$work/fichier"
status=0
said=$(run HOME="$work/fichier" DISPLAY=:99 "$kamix" 2>&1) || status=$?
[ "$status" = 1 ] || fail "status $status for a folder that cannot be created"
message="Je ne peux pas créer le dossier de la classe $work/fichier/.local/share/kamix."
[[ $said == "kamix : $message"* ]] || fail "the message: $said"
grep -qF -- "$message" "$work/dialog" || fail "no dialog: $(cat "$work/dialog" 2> /dev/null)"
grep -qx -- --error "$work/dialog" || fail "the dialog is not an error dialog"

# A folder that cannot be written (as another user, since root may write
# anywhere): the message, and no dialog without a display.
mkdir -p "$work/lecture/kamix"
rm -f "$work/dialog"
if [ "$(id -u)" = 0 ]; then
    as_other() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
else
    chmod 555 "$work/lecture/kamix"
    as_other() { "$@"; }
fi
status=0
said=$(as_other env -i PATH="$work/bin:/usr/bin:/bin" XDG_DATA_HOME="$work/lecture" \
    "$kamix" 2>&1) || status=$?
[ "$status" = 1 ] || fail "status $status for a folder that cannot be written"
[[ $said == *"Je ne peux pas écrire dans le dossier de la classe $work/lecture/kamix."* ]] ||
    fail "the message: $said"
[ -e "$work/dialog" ] && fail "a dialog without a display"
[ -z "$(ls -A "$work/lecture/kamix")" ] || fail "files in a folder that cannot be written"
chmod 755 "$work/lecture/kamix"

# Eight PCs starting at once on a shared folder not yet made: every shipped
# file arrives whole, once, and no temporary file is left; the folder starts
# with an empty roster.
printf '%s\n' "$work/commun" > "$setting"
for _ in 1 2 3 4 5 6 7 8; do
    run HOME=/nonexistent "$kamix" < /dev/null > /dev/null 2>&1 &
done
wait
for file in "$INSTALLED"/share/kamix/*; do
    cmp -s "$file" "$work/commun/${file##*/}" || fail "${file##*/} is not the shipped one"
done
[ "$(ls -A "$work/commun" | wc -l)" = "$(($(ls "$INSTALLED/share/kamix" | wc -l) + 1))" ] ||
    fail "other files in the shared folder: $(ls -A "$work/commun")"
[ "$(stat -c %a "$work/commun/TXT.DAT")" = 644 ] || fail "a copy that others cannot read"
[ "$(od -An -c "$work/commun/PRENOM.DAT" | tr -d ' \n')" = '\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n' ] ||
    fail "the new folder's roster is not empty: $(od -c "$work/commun/PRENOM.DAT")"

# A folder that exists already gets no roster (the program's sample names
# stay), and a name holding a line break fools no presence check.
mkdir "$work/existant"
printf 'x\ncalc03.dat' > "$work/existant/$(printf 'x\ncalc03.dat')"
printf '%s\n' "$work/existant" > "$setting"
said=$(run HOME=/nonexistent "$kamix" 2>&1 < /dev/null) || true
[[ $said == *"kamix :"* ]] && fail "the start in an existing folder: $said"
[ -e "$work/existant/PRENOM.DAT" ] && fail "a roster in a folder that existed"
cmp -s "$INSTALLED/share/kamix/CALC03.DAT" "$work/existant/CALC03.DAT" ||
    fail "CALC03.DAT not copied beside a name that holds a line break"
echo "ok"
