#!/bin/bash
# kamix-classe as a teacher runs it, on the fixture class of
# tests/fixtures/class: three pupils who worked, one without any run, two
# damaged files and a file that is not a results file. Every output says
# the figures worked out by hand below; the class folder is left as it was.
#
# The figures, from results.txt (average = scores weighted by attempts over
# the five runs, taken down):
#   ANNE        CALC03 (7x2 + 8x1) / 3 = 7, 3 ex.   CALC04 4, 5 ex.   CALC05 2, 2 ex.
#               MENT01 10, 4 ex.   weakest: CALC04 (4) and CALC03 (7); CALC05 has too few
#               exercises, MENT01 is at 10
#   AURELIANNE  (file AURELIAN.BIL, named by the roster) CALC03 (5x4 + 6x4) / 8 = 5, 8 ex.
#               CALC04 3, 3 ex.   MENT01 3, 6 ex.   COMP01 9, 3 ex.   COMP02 3, 3 ex.
#               weakest: three chapters at 3; MENT01 (6 ex.) then CALC04 (3 ex., before
#               COMP02 in the course)
#   bastien     (bastien.bil, not in the roster) CALC01 10 in each of five runs, 10 ex.; none
#   CHLOE       no run
# The class: CALC01 10 (1 pupil)  CALC03 (7 + 5) / 2 = 6 (2)  CALC04 (4 + 3) / 2 = 3 (2)
#            CALC05 2 (1)  MENT01 (10 + 3) / 2 = 6 (2)  COMP01 9 (1)  COMP02 3 (1)
# Usage: class_overview.sh KAMIX-CLASSE FIXTURE-DIR WORK-DIR
set -eu
classe=$1 fixture=$2 work=$3
here=$(dirname "$0")
. "$here/lib.sh"
rm -rf "$work"
folder=$work/CE1
out=$work/out
mkdir -p "$folder" "$out"
sh "$here/make_results.sh" "$fixture/results.txt" "$folder"
cp "$fixture/PRENOM.DAT" "$fixture/INI.DAT" "$folder/"
head -n 100 "$folder/ANNE.BIL" > "$folder/ZOE.BIL"
sed '7s/.*/ sept \r/' "$folder/ANNE.BIL" > "$folder/YVES.BIL"
cp "$folder/ANNE.BIL" "$folder/ANNE.BAK"
sums() { (cd "$folder" && find . -type f ! -name BILAN.TXT -exec sha256sum {} + | sort); }
before=$(sums)

chapters=(CALC01 CALC02 CALC03 CALC04 CALC05 CALC06 CALC07 CALC08 CALC09 CALC10
          MENT01 MENT02 MENT03 MENT04 MENT05 MENT06 MENT07 MENT08 MENT09 MENT10 COMP01 COMP02)
# cells FORM SPEC: a pupil's cells, one per chapter, from "CALC03=7*:3 ..." (the
# average, its mark, the exercises); FORM csv or html.
cells() {
    local form=$1 spec=" $2 " chapter value average count
    for chapter in "${chapters[@]}"; do
        value=${spec#* "$chapter"=}
        if [ "$value" = "$spec" ]; then
            [ "$form" = csv ] && printf ';;0' || printf '|-'
            continue
        fi
        value=${value%% *} average=${value%:*} count=${value#*:}
        [ "$form" = csv ] && printf ';%s;%s' "${average%\*}" "$count" ||
            printf '|%s %s' "$average" "$count"
    done
}
anne="CALC03=7*:3 CALC04=4*:5 CALC05=2:2 MENT01=10:4"
aurelianne="CALC03=5:8 CALC04=3*:3 MENT01=3*:6 COMP01=9:3 COMP02=3:3"
bastien="CALC01=10:10"

# The page, on the terminal; the damaged files named and left aside (status 1).
status=0
"$classe" "$folder" > "$out/stdout" 2> "$out/stderr" || status=$?
[ "$status" = 1 ] || fail "status $status with two damaged files, not 1"
grep -qx "kamix-classe : YVES.BIL n'est pas compté : une de ses lignes n'est pas un nombre entier." \
    "$out/stderr" || fail "YVES.BIL not named: $(cat "$out/stderr")"
grep -qx "kamix-classe : ZOE.BIL n'est pas compté : fichier incomplet : il a moins des 510 lignes d'un fichier de résultats." \
    "$out/stderr" || fail "ZOE.BIL not named"
grep -qx 'KAMIX : bilan de la classe, le [0-3][0-9]/[01][0-9]/20[0-9][0-9]' "$out/stdout" ||
    fail "no dated heading"
expected_page() {
    cat <<PAGE
Dossier : $folder
4 élèves ; 2 fichiers non comptés (voir à la fin).
Chaque case : la moyenne sur 10 des cinq dernières séances de l'élève, puis le
nombre d'exercices faits.
« - » : chapitre pas encore travaillé.
* : les chapitres les plus faibles de l'élève (2 au plus) : les moyennes les
plus basses, sous 10, des chapitres d'au moins 3 exercices.
Classe : la moyenne de la classe, celle des élèves qui ont travaillé le chapitre
(chacun compte une fois).
Élèves : combien d'élèves ont travaillé le chapitre.
Les moyennes sont arrondies à l'unité inférieure, comme dans le bilan de
l'élève.

CALCUL
            A      B      C      D      E      F      G      H      I      J
ANNE        -      -      7*  3  4*  5  2   2  -      -      -      -      -
AURELIANNE  -      -      5   8  3*  3  -      -      -      -      -      -
bastien    10  10  -      -      -      -      -      -      -      -      -
CHLOE       -      -      -      -      -      -      -      -      -      -
--------------------------------------------------------------------------------
Classe     10      -      6      3      2      -      -      -      -      -
Élèves      1      0      2      2      1      0      0      0      0      0
  A. Ecriture des nombres               F. Parenthèses
  B. Classement et ordre                G. Séries
  C. Additions                          H. Mesures
  D. Soustractions                      I. Géométrie
  E. Multiplications                    J. Problèmes

CALCUL MENTAL
            A      B      C      D      E      F      G      H      I      J
ANNE       10   4  -      -      -      -      -      -      -      -      -
AURELIANNE  3*  6  -      -      -      -      -      -      -      -      -
bastien     -      -      -      -      -      -      -      -      -      -
CHLOE       -      -      -      -      -      -      -      -      -      -
--------------------------------------------------------------------------------
Classe      6      -      -      -      -      -      -      -      -      -
Élèves      2      0      0      0      0      0      0      0      0      0
  A. Codes secrets                      F. Séries à compléter
  B. Le temps                           G. Arbres à compléter
  C. Additions sans retenues            H. Tables d'addition
  D. Additions avec retenues            I. Tables de multiplication
  E. Additions à trous                  J. Calculs en cascade

LA CALCULATRICE
            A      B
ANNE        -      -
AURELIANNE  9   3  3   3
bastien     -      -
CHLOE       -      -
------------------------
Classe      9      3
Élèves      1      1
  A. Apprentissage                      B. Application

Fichiers non comptés (laissés tels quels) :
- YVES.BIL : une de ses lignes n'est pas un nombre entier.
- ZOE.BIL : fichier incomplet : il a moins des 510 lignes d'un fichier de
  résultats.
PAGE
}
diff <(expected_page) <(tail -n +2 "$out/stdout") || fail "the page differs (above)"

# Every output at once; the printer's destination is INI.DAT's sixth value,
# BILAN.TXT, a file of the class folder that each job is appended to.
status=0
"$classe" --texte "$out/bilan.txt" --csv "$out/bilan.csv" --html "$out/bilan.html" --imprimer \
    "$folder" > /dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "status $status for every output, not 1"
cmp -s "$out/stdout" "$out/bilan.txt" || fail "the text file differs from the page"
cmp -s "$out/stdout" "$folder/BILAN.TXT" || fail "the printed page differs from the page"
# The file is the one named as written: a teacher's file of another case
# is never appended to.
printf 'mes notes\n' > "$out/salle.txt"
(cd "$out" && "$classe" --imprimante SALLE.TXT "$folder" > /dev/null 2>&1) || true
cmp -s "$out/stdout" "$out/SALLE.TXT" || fail "the page printed to --imprimante differs"
[ "$(cat "$out/salle.txt")" = "mes notes" ] || fail "--imprimante appended to salle.txt"

# The CSV file: UTF-8 with its byte-order mark, ";" between fields, CR LF.
expected_csv() {
    local head="Élève;Fichier" chapter
    for chapter in "${chapters[@]}"; do
        case $chapter in
            CALC*) subject="CALCUL" ;;
            MENT*) subject="CALCUL MENTAL" ;;
            COMP*) subject="LA CALCULATRICE" ;;
        esac
        letter=$(printf "\\$(printf %03o $((64 + 10#${chapter:4})))")
        head+=";$subject $letter moyenne;$subject $letter exercices"
    done
    printf '\xEF\xBB\xBF%s;Chapitres les plus faibles (*)\n' "$head"
    printf 'ANNE;ANNE.BIL%s;CALCUL C, CALCUL D\n' "$(cells csv "$anne")"
    printf 'AURELIANNE;AURELIAN.BIL%s;CALCUL D, CALCUL MENTAL A\n' "$(cells csv "$aurelianne")"
    printf 'bastien;bastien.bil%s;\n' "$(cells csv "$bastien")"
    printf 'CHLOE;CHLOE.BIL%s;\n' "$(cells csv "")"
    cat <<CSV

Chapitre;Titre;Moyenne de la classe (chaque élève compte une fois);Élèves qui l'ont travaillé;Exercices faits par la classe
CALCUL A;Ecriture des nombres;10;1;10
CALCUL B;Classement et ordre;;0;0
CALCUL C;Additions;6;2;11
CALCUL D;Soustractions;3;2;8
CALCUL E;Multiplications;2;1;2
CALCUL F;Parenthèses;;0;0
CALCUL G;Séries;;0;0
CALCUL H;Mesures;;0;0
CALCUL I;Géométrie;;0;0
CALCUL J;Problèmes;;0;0
CALCUL MENTAL A;Codes secrets;6;2;10
CALCUL MENTAL B;Le temps;;0;0
CALCUL MENTAL C;Additions sans retenues;;0;0
CALCUL MENTAL D;Additions avec retenues;;0;0
CALCUL MENTAL E;Additions à trous;;0;0
CALCUL MENTAL F;Séries à compléter;;0;0
CALCUL MENTAL G;Arbres à compléter;;0;0
CALCUL MENTAL H;Tables d'addition;;0;0
CALCUL MENTAL I;Tables de multiplication;;0;0
CALCUL MENTAL J;Calculs en cascade;;0;0
LA CALCULATRICE A;Apprentissage;9;1;3
LA CALCULATRICE B;Application;3;1;3

Fichier non compté;Raison
YVES.BIL;une de ses lignes n'est pas un nombre entier
ZOE.BIL;fichier incomplet : il a moins des 510 lignes d'un fichier de résultats
CSV
}
[ "$(grep -c $'\r$' "$out/bilan.csv")" = "$(wc -l < "$out/bilan.csv")" ] ||
    fail "CSV lines not ended by CR LF"
diff <(expected_csv) <(tr -d '\r' < "$out/bilan.csv" | head -n 33) || fail "the CSV differs (above)"

# The HTML page: its table's rows as text, one cell after a "|"; the weakest
# cells marked in colour too; nothing fetched and no script.
expected_rows() {
    printf 'ANNE%s\n' "$(cells html "$anne")"
    printf 'AURELIANNE%s\n' "$(cells html "$aurelianne")"
    printf 'bastien%s\n' "$(cells html "$bastien")"
    printf 'CHLOE%s\n' "$(cells html "")"
    echo "Classe|10|-|6|3|2|-|-|-|-|-|6|-|-|-|-|-|-|-|-|-|9|3"
    echo "Élèves|1|0|2|2|1|0|0|0|0|0|2|0|0|0|0|0|0|0|0|0|1|1"
}
html_rows() {
    sed -n '/^<tbody>/,/^<\/tfoot>/p' "$out/bilan.html" | grep '^<tr>' |
        sed 's#</t[hd]>#|#g; s#<[^>]*>##g; s#|$##'
}
diff <(expected_rows) <(html_rows) || fail "the HTML table differs (above)"
[ "$(grep -o 'class="weak"' "$out/bilan.html" | wc -l)" = 4 ] || fail "not 4 weakest cells in colour"
grep -qiE '<script|<link|src=|url\(|@import|https?:' "$out/bilan.html" &&
    fail "the HTML page fetches something or holds a script"

# The class folder: nothing changed, nothing added but the printer's file.
[ "$(sums)" = "$before" ] || fail "the class folder changed"

# Bad inputs.
mkdir -p "$work/empty"
expect 2 "il manque le dossier de la classe." "$classe"
expect 2 "le dossier « $work/nowhere » n'existe pas." "$classe" "$work/nowhere"
expect 2 "« $folder/ANNE.BIL » n'est pas un dossier" "$classe" "$folder/ANNE.BIL"
expect 2 "ne contient aucun fichier de résultats d'élève" "$classe" "$work/empty"
expect 2 "option inconnue : « --pdf »" "$classe" --pdf x "$folder"
expect 2 "l'option --csv attend FICHIER" "$classe" "$folder" --csv
expect 2 "l'option --imprimer ne prend pas de valeur" "$classe" --imprimer=oui "$folder"
expect 2 "un seul dossier à la fois" "$classe" "$folder" "$work/empty"
expect 2 "--imprimer et --imprimante ne vont pas ensemble" \
    "$classe" --imprimer --imprimante X "$folder"
expect 1 "le bilan ne s'écrit pas dans le dossier de la classe" \
    "$classe" --csv "$folder/bilan.csv" "$folder"
expect 1 "impossible d'écrire « $work/none/b.csv » : son dossier n'existe pas" \
    "$classe" --csv "$work/none/b.csv" "$folder"
expect 1 "la destination « ../b.txt » est refusée" "$classe" --imprimante ../b.txt "$folder"
expect 1 "le bilan ne s'écrit pas dans le dossier de la classe (« BILAN2.TXT »)" \
    sh -c 'cd "$1" && "$2" --imprimante BILAN2.TXT .' sh "$folder" "$classe"
expect 1 "« kamix-test-no-such-queue » n'est pas prête" \
    "$classe" --imprimante kamix-test-no-such-queue "$folder"
if [ "$(id -u)" != 0 ]; then  # root reads any file
    chmod 000 "$folder/CHLOE.BIL"
    expect 1 "CHLOE.BIL n'est pas compté : lecture refusée (droits du fichier)" "$classe" "$folder"
    chmod 644 "$folder/CHLOE.BIL"
fi
[ ! -e "$folder/bilan.csv" ] && [ ! -e "$folder/BILAN2.TXT" ] ||
    fail "a file was written into the class folder"
expect 0 "Usage : kamix-classe [OPTION...] DOSSIER" "$classe" --help
echo "ok"
