#!/bin/bash
# kamix-classe on a whole district's export: 30 000 pupils' results files
# and a journal line for each, every output at once. The peak resident set
# stays under 40 MB: the files are summed up as they are read and each
# output is written as it is made. Prints the figures.
# Usage: class_memory.sh KAMIX-CLASSE WORK-DIR [PUPILS]
set -eu
classe=$1 work=$2 pupils=${3:-30000}
here=$(dirname "$0")
. "$here/lib.sh"
rm -rf "$work"
mkdir -p "$work/district" "$work/out"
# Each pupil: five runs, a few chapters worked in each.
awk -v out="$work/district" -v n="$pupils" 'BEGIN {
    srand(7)
    for (k = 0; k < n; k++) {
        path = sprintf("%s/P%05d.BIL", out, k)
        for (c = 1; c <= 5; c++)
            for (r = 0; r <= 50; r++) {
                a = (r >= 1 && r <= 22) ? int(rand() * 6) : 0
                s = r == 0 ? 1 : (a ? int(rand() * 11) : 0)
                printf " %d \r\n %d \r\n", s, a > path
            }
        close(path)
    }
    journal = out "/JOURNAL.CSV"
    printf "\357\273\277Date;Heure;Élève;Matière;Chapitre;Exercice;Résultat;Essais;Secondes;Poste\r\n" > journal
    for (k = 0; k < n; k++)
        printf "2026-12-%02d;10:00:00;P%05d;CALCUL;C;1;juste;1;30;pc\r\n", 1 + k % 18, k > journal
}'
peak() {  # peak resident set in kB of the command, its output dropped
    /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -n 1
}
terminal=$(peak "$classe" --au 2026-12-18 "$work/district")
all=$(cd "$work/out" && peak "$classe" --au 2026-12-18 --texte page.txt --csv bilan.csv \
    --html bilan.html --imprimante SALLE.TXT "$work/district")
echo "pupils: $pupils; peak resident set: terminal ${terminal} kB, every output ${all} kB;" \
     "HTML page $(($(stat -c %s "$work/out/bilan.html") / 1024)) kB"
[ "$(grep -c '<tr><th class="name">P[0-9]' "$work/out/bilan.html")" = "$pupils" ] ||
    fail "not every pupil in the HTML page"
[ "$terminal" -lt 40960 ] || fail "the terminal's page took ${terminal} kB"
[ "$all" -lt 40960 ] || fail "every output took ${all} kB"
echo ok
