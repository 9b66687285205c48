#!/bin/bash
# kamix-classe on a folder whose pupils chose their names against the
# teacher: control characters (a title that retitles the terminal, a screen
# clear) in names and in a file name never reach the terminal or a file, and
# no CSV cell is a formula for the spreadsheet. The printed page goes to a
# printer file of the folder (NAME.TXT, as the program's printer option
# writes it).
# Usage: class_hostile_names.sh KAMIX-CLASSE MAKE-RESULTS-DIR WORK-DIR
set -eu
classe=$1 work=$3
here=$(dirname "$0")
. "$here/lib.sh"
rm -rf "$work"
folder=$work/CE1
out=$work/out
mkdir -p "$folder" "$out"
results=$(printf ' 1\r\n'; for _ in $(seq 509); do printf ' 0\r\n'; done)
# The names as the program's name entry takes them, and the files it makes of them.
esc=$'\e' bel=$'\a'
names=("${esc}]0;pirate${bel}ANNE" "=1+1" "-1-1" "@SUM(A1)" "+cmd|calc" "${esc}[2JBOB")
printf '%s\r\n' "${names[@]}" '' '' > "$folder/PRENOM.DAT"
for base in __0_pirate_ANNE _1_1 -1-1 _SUM_A1_ _cmd_calc __2JBOB "${esc}[2Jfichier"; do
    printf '%s' "$results" > "$folder/$base.BIL"
done

"$classe" "$folder" > "$out/terminal.txt" || fail "the terminal page"
"$classe" --csv "$out/classe.csv" --html "$out/classe.html" --texte "$out/classe.txt" \
    "$folder" > "$out/said.txt" || fail "the files"
for file in terminal.txt said.txt classe.csv classe.html classe.txt; do
    # Only line ends and tabs: no escape, no bell, no other control.
    if LC_ALL=C grep -q "[$(printf '\001-\010\013\014\016-\037\177')]" "$out/$file"; then
        fail "$file holds a control character: $(LC_ALL=C grep -n "[$(printf '\033\007')]" "$out/$file" | cat -v | head -3)"
    fi
done
grep -qF '?]0;pirate?ANNE' "$out/terminal.txt" || fail "the name is not shown: $(cat -v "$out/terminal.txt" | head)"
# Every cell that starts like a formula is text (a leading ').
if tr -d '\r' < "$out/classe.csv" | tr ';' '\n' | sed 's/^"//' | grep -q '^[-=+@]'; then
    fail "a formula in the CSV: $(tr ';' '\n' < "$out/classe.csv" | grep '^"\?[-=+@]' | head -3)"
fi
for name in "=1+1" "-1-1" "@SUM(A1)" "+cmd|calc"; do
    grep -qF "'$name" "$out/classe.csv" || fail "$name is not kept as text in the CSV"
done
echo ok
