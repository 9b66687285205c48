#!/bin/bash
# The HTML page of kamix-classe printed by a browser (headless Chromium): a
# class of 25 pupils, every one of them on all 22 chapters, fits one A4 page
# in landscape, and the PDF's text holds every pupil's name; the fixture
# class's page holds its names and its marks; no heading or figure of either
# page runs out of its cell, on screens of the usual widths and printed. The pages stay in WORK-DIR.
# Usage: class_pdf.sh KAMIX-CLASSE FIXTURE-DIR WORK-DIR
set -eu
classe=$1 fixture=$2 work=$3
here=$(dirname "$0")
. "$here/lib.sh"
rm -rf "$work"
mkdir -p "$work/CE1" "$work/fixture"

# 25 pupils: 8 named by the roster (long names), 17 by their files; runs of
# up to 3-digit counts in every chapter.
roster=(MARIE-CHRISTINE JEAN-CHRISTOPHE ANNE-WILHELMINE MAXIMILIEN GWENDOLINE BARTHELEMY
        MARGUERITE WOLFGANG)
names=()
for k in $(seq 0 24); do
    if [ "$k" -lt 8 ]; then
        names+=("${roster[$k]}")
        file=${roster[$k]:0:8}
    else
        file=$(printf 'ELEVE%02d' "$k")
        names+=("$file")
    fi
    for run in 1 2 3 4 5; do
        for n in 01 02 03 04 05 06 07 08 09 10; do
            echo "$file.BIL $run CALC$n $(((k + run + 10#$n) % 11)) $(((k * 7 + 10#$n) % 30 + 1))"
            echo "$file.BIL $run MENT$n $(((k + 2 * 10#$n) % 11)) $(((k + 10#$n) % 5 + 1))"
        done
        echo "$file.BIL $run COMP01 $(((k + run) % 11)) 3"
        echo "$file.BIL $run COMP02 7 2"
    done
done > "$work/results.txt"
sh "$here/make_results.sh" "$work/results.txt" "$work/CE1"
{ printf '%s\r\n' "${roster[@]}"; } > "$work/CE1/PRENOM.DAT"
# A journal of four weeks: up to 40 exercises a week for each pupil.
{
    printf '\xEF\xBB\xBFDate;Heure;Élève;Matière;Chapitre;Exercice;Résultat;Essais;Secondes;Poste\r\n'
    for k in $(seq 0 24); do
        for day in 23 24 30 01 02 07 08 14 15 16; do
            month=12; [ "$day" -gt 20 ] && month=11
            for n in $(seq 1 $(((k + 10#$day) % 4 + 1))); do
                result=juste; [ $(((k + n) % 3)) = 0 ] && result=faux
                printf '2026-%s-%s;10:00:00;%s;CALCUL;%s;%s;%s;1;30;pc\r\n' "$month" "$day" \
                    "${names[$k]}" "$(printf "\\$(printf %03o $((65 + n % 10)))")" "$n" "$result"
            done
        done
    done
} > "$work/CE1/JOURNAL.CSV"
"$classe" --au 2026-12-18 --html "$work/classe25.html" "$work/CE1" > /dev/null
html_to_pdf "$work/classe25.html" "$work/classe25.pdf"
info=$(pdfinfo "$work/classe25.pdf")
grep -qE '^Pages: +1$' <<< "$info" || fail "25 pupils take more than one page:
$info"
grep -qE '^Page size: +841.9[0-9]* x 59[45]\.[0-9]* pts \(A4\)' <<< "$info" ||
    fail "not an A4 page in landscape:
$info"
text=$(pdftotext -layout "$work/classe25.pdf" -)
for name in "${names[@]}"; do
    grep -qF -- "$name" <<< "$text" || fail "the PDF does not show $name"
done
grep -qF "Dernier" <<< "$text" || fail "the PDF does not show the weeks"

# The fixture class: its pupils and its weakest chapters' marks.
sh "$here/make_results.sh" "$fixture/results.txt" "$work/fixture"
cp "$fixture/PRENOM.DAT" "$work/fixture/"
"$classe" --html "$work/fixture.html" "$work/fixture" > /dev/null
html_to_pdf "$work/fixture.html" "$work/fixture.pdf"
text=$(pdftotext -layout "$work/fixture.pdf" -)
for shown in ANNE AURELIANNE bastien CHLOE '7*' '4*' Classe; do
    grep -qF -- "$shown" <<< "$text" || fail "the fixture's PDF does not show $shown"
done
# No text of either page runs out of its cell, on screens and printed.
node "$here/class_layout.js" "$work/classe25.html" "$work/fixture.html" ||
    fail "texts of the class's pages run out of their cells"
echo "ok: $work/classe25.pdf"
