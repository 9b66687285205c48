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
cp "$fixture/PRENOM.DAT" "$fixture/INI.DAT" "$fixture/CLASSE.TXT" "$fixture/JOURNAL.CSV" "$folder/"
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
lea="CALC06=6*:3"

# The page, on the terminal; the damaged files named and left aside (status 1).
status=0
"$classe" --au 2026-12-18 "$folder" > "$out/stdout" 2> "$out/stderr" || status=$?
[ "$status" = 1 ] || fail "status $status with two damaged files, not 1"
grep -qx "kamix-classe : YVES.BIL n'est pas compté : une de ses lignes n'est pas un nombre entier." \
    "$out/stderr" || fail "YVES.BIL not named: $(cat "$out/stderr")"
grep -qx "kamix-classe : ZOE.BIL n'est pas compté : fichier incomplet : il a moins des 510 lignes d'un fichier de résultats." \
    "$out/stderr" || fail "ZOE.BIL not named"
grep -qx 'KAMIX : bilan de la classe, le [0-3][0-9]/[01][0-9]/20[0-9][0-9]' "$out/stdout" ||
    fail "no dated heading"
expected_page() {
    cat <<PAGE
Classe : CE1 B
6 élèves ; 2 fichiers non comptés (voir à la fin) ; 1 ligne du journal non
comptée (voir à la fin).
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
Léa         -      -      -      -      -      6*  3  -      -      -      -
Noémie      -      -      -      -      -      -      -      -      -      -
--------------------------------------------------------------------------------
Classe     10      -      6      3      2      6      -      -      -      -
Élèves      1      0      2      2      1      1      0      0      0      0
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
Léa         -      -      -      -      -      -      -      -      -      -
Noémie      -      -      -      -      -      -      -      -      -      -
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
Léa         -      -
Noémie      -      -
------------------------
Classe      9      3
Élèves      1      1
  A. Apprentissage                      B. Application

SEMAINES, du 23/11/2026 au 18/12/2026
                   23/11  30/11  07/12  14/12  dernier jour
ANNE                   2      1      0      2  16/12
AURELIANNE             1      0      2      0  10/12 !
bastien                0      2      0      0  01/12 !
CHLOE                  0      0      0      0  - !
Léa                    0      0      0      3  18/12
Noémie                 0      0      0      0  - !
Semaines (d'après le journal de la classe) : les exercices faits chaque semaine,
du lundi au dimanche, et le dernier jour de travail.
! : rien fait cette semaine (la semaine du bilan).

                     23/11    30/11    07/12    14/12
CALCUL A                 -   10 (2)        -        -
CALCUL C             5 (2)        -        -        -
CALCUL D            10 (1)    0 (1)    5 (2)        -
CALCUL F                 -        -        -    6 (3)
CALCUL MENTAL A          -        -        -   10 (2)
Chapitres, semaine par semaine : la part d'exercices justes sur 10 (arrondie à
l'unité inférieure), puis entre parenthèses le nombre d'exercices faits par la
classe.

Fichiers non comptés (laissés tels quels) :
- YVES.BIL : une de ses lignes n'est pas un nombre entier.
- ZOE.BIL : fichier incomplet : il a moins des 510 lignes d'un fichier de
  résultats.
- JOURNAL.CSV, ligne 9 : sa lettre de chapitre n'est pas un chapitre de la
  matière.
PAGE
}
diff <(expected_page) <(tail -n +2 "$out/stdout") || fail "the page differs (above)"

# Every output at once; the printer's destination is INI.DAT's sixth value,
# BILAN.TXT, a file of the class folder that each job is appended to.
status=0
"$classe" --au 2026-12-18 --texte "$out/bilan.txt" --csv "$out/bilan.csv" \
    --html "$out/bilan.html" --imprimer "$folder" > /dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "status $status for every output, not 1"
cmp -s "$out/stdout" "$out/bilan.txt" || fail "the text file differs from the page"
cmp -s "$out/stdout" "$folder/BILAN.TXT" || fail "the printed page differs from the page"
# The file is the one named as written: a teacher's file of another case
# is never appended to.
printf 'mes notes\n' > "$out/salle.txt"
(cd "$out" && "$classe" --au 2026-12-18 --imprimante SALLE.TXT "$folder" > /dev/null 2>&1) || true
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
    local weeks="Semaine du 23/11 exercices;Semaine du 30/11 exercices"
    weeks+=";Semaine du 07/12 exercices;Semaine du 14/12 exercices"
    printf '\xEF\xBB\xBF%s;Chapitres les plus faibles (*);%s;%s\n' "$head" "$weeks" \
        "Dernier jour de travail;Rien cette semaine"
    printf 'ANNE;ANNE.BIL%s;CALCUL C, CALCUL D;2;1;0;2;16/12/2026;\n' "$(cells csv "$anne")"
    printf 'AURELIANNE;AURELIAN.BIL%s;CALCUL D, CALCUL MENTAL A;1;0;2;0;10/12/2026;oui\n' \
        "$(cells csv "$aurelianne")"
    printf 'bastien;bastien.bil%s;;0;2;0;0;01/12/2026;oui\n' "$(cells csv "$bastien")"
    printf 'CHLOE;CHLOE.BIL%s;;0;0;0;0;;oui\n' "$(cells csv "")"
    printf 'Léa;LEA.BIL%s;CALCUL F;0;0;0;3;18/12/2026;\n' "$(cells csv "$lea")"
    printf 'Noémie;%s;;0;0;0;0;;oui\n' "$(cells csv "")"
    local week
    printf '\nChapitre;Titre;Moyenne de la classe (chaque élève compte une fois);Élèves qui'
    printf " l'ont travaillé;Exercices faits par la classe"
    for week in 23/11 30/11 07/12 14/12; do
        printf ';Semaine du %s justes sur 10;Semaine du %s exercices' "$week" "$week"
    done
    printf '\n'
    cat <<CSV
CALCUL A;Ecriture des nombres;10;1;10;;0;10;2;;0;;0
CALCUL B;Classement et ordre;;0;0;;0;;0;;0;;0
CALCUL C;Additions;6;2;11;5;2;;0;;0;;0
CALCUL D;Soustractions;3;2;8;10;1;0;1;5;2;;0
CALCUL E;Multiplications;2;1;2;;0;;0;;0;;0
CALCUL F;Parenthèses;6;1;3;;0;;0;;0;6;3
CALCUL G;Séries;;0;0;;0;;0;;0;;0
CALCUL H;Mesures;;0;0;;0;;0;;0;;0
CALCUL I;Géométrie;;0;0;;0;;0;;0;;0
CALCUL J;Problèmes;;0;0;;0;;0;;0;;0
CALCUL MENTAL A;Codes secrets;6;2;10;;0;;0;;0;10;2
CALCUL MENTAL B;Le temps;;0;0;;0;;0;;0;;0
CALCUL MENTAL C;Additions sans retenues;;0;0;;0;;0;;0;;0
CALCUL MENTAL D;Additions avec retenues;;0;0;;0;;0;;0;;0
CALCUL MENTAL E;Additions à trous;;0;0;;0;;0;;0;;0
CALCUL MENTAL F;Séries à compléter;;0;0;;0;;0;;0;;0
CALCUL MENTAL G;Arbres à compléter;;0;0;;0;;0;;0;;0
CALCUL MENTAL H;Tables d'addition;;0;0;;0;;0;;0;;0
CALCUL MENTAL I;Tables de multiplication;;0;0;;0;;0;;0;;0
CALCUL MENTAL J;Calculs en cascade;;0;0;;0;;0;;0;;0
LA CALCULATRICE A;Apprentissage;9;1;3;;0;;0;;0;;0
LA CALCULATRICE B;Application;3;1;3;;0;;0;;0;;0

Fichier non compté;Raison
YVES.BIL;une de ses lignes n'est pas un nombre entier
ZOE.BIL;fichier incomplet : il a moins des 510 lignes d'un fichier de résultats
JOURNAL.CSV, ligne 9;sa lettre de chapitre n'est pas un chapitre de la matière
CSV
}
[ "$(grep -c $'\r$' "$out/bilan.csv")" = "$(wc -l < "$out/bilan.csv")" ] ||
    fail "CSV lines not ended by CR LF"
diff <(expected_csv) <(tr -d '\r' < "$out/bilan.csv" | head -n 36) || fail "the CSV differs (above)"

# The HTML page: its table's rows as text, one cell after a "|"; the weakest
# cells marked in colour too; nothing fetched and no script.
# After the chapters: the exercises of each week, the last day worked ("!":
# nothing this week); under them the class's weeks, and each chapter's
# progress as bars only.
expected_rows() {
    printf 'ANNE%s|2 1 0 2|16/12\n' "$(cells html "$anne")"
    printf 'AURELIANNE%s|1 0 2 0|10/12 !\n' "$(cells html "$aurelianne")"
    printf 'bastien%s|0 2 0 0|01/12 !\n' "$(cells html "$bastien")"
    printf 'CHLOE%s|0 0 0 0|- !\n' "$(cells html "")"
    printf 'Léa%s|0 0 0 3|18/12\n' "$(cells html "$lea")"
    printf 'Noémie%s|0 0 0 0|- !\n' "$(cells html "")"
    echo "Classe|10|-|6|3|2|6|-|-|-|-|6|-|-|-|-|-|-|-|-|-|9|3|3 3 2 5|"
    echo "Élèves|1|0|2|2|1|1|0|0|0|0|2|0|0|0|0|0|0|0|0|0|1|1"
    echo "Progrès par semaine||-|||-||-|-|-|-||-|-|-|-|-|-|-|-|-|-|-"
}
html_rows() {
    sed -n '/^<tbody>/,/^<\/tfoot>/p' "$out/bilan.html" | grep '^<tr>' |
        sed 's#</t[hd]>#|#g; s#<[^>]*>##g; s#|$##'
}
diff <(expected_rows) <(html_rows) || fail "the HTML table differs (above)"
[ "$(grep -o 'class="weak"' "$out/bilan.html" | wc -l)" = 5 ] || fail "not 5 weakest cells in colour"
# Léa's 3 exercises of the last week are the most any pupil did in a week: a
# full bar; CALCUL D's weeks (10, 0, 5 on 10 right) a full bar and a half one.
grep -q '<th class="name">Léa</th>.*<rect x="12" y="0" width="3" height="10"/></svg>' \
    "$out/bilan.html" || fail "Léa's weeks not drawn as bars"
grep -q '<rect x="0" y="0" width="3" height="10"/><rect x="8" y="5" width="3" height="5"/>' \
    "$out/bilan.html" || fail "CALCUL D's progress not drawn"
# The chapters nobody worked are narrow columns: 22 chapters, 14 not worked.
[ "$(grep -o '<col class="empty">' "$out/bilan.html" | wc -l)" = 14 ] ||
    fail "not 14 narrow columns"
grep -q '<body class="few">' "$out/bilan.html" || fail "a small class not printed large"
grep -qiE '<script|<link|src=|url\(|@import|https?:' "$out/bilan.html" &&
    fail "the HTML page fetches something or holds a script"

# From a day on: the weeks from that day's (its Monday's) to the report's;
# ANNE's line of 24/11 and AURELIANNE's of 25/11 no longer count.
"$classe" --au 2026-12-18 --depuis 2026-12-01 "$folder" 2> /dev/null |
    sed -n '/^SEMAINES/,/^AURELIANNE/p; /^CALCUL D   /p' > "$out/since" || true
diff - "$out/since" <<SINCE || fail "the weeks from a day differ (above)"
SEMAINES, du 01/12/2026 au 18/12/2026
                   30/11  07/12  14/12  dernier jour
ANNE                   1      0      2  16/12
AURELIANNE             0      2      0  10/12 !
CALCUL D             0 (1)    5 (2)        -
SINCE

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
expect 2 "la date « 2026-02-30 » n'est pas un jour de la forme AAAA-MM-JJ" \
    "$classe" --depuis 2026-02-30 "$folder"
expect 0 "Usage : kamix-classe [OPTION...] DOSSIER" "$classe" --help

# --liste completes the class list with the pupils who have results, in
# French order, and keeps the class's name; the chooser then offers them all.
cp -r "$folder" "$work/listed"
"$classe" --liste "$work/listed" > /dev/null 2>&1 || true
printf '# Classe de CE1 B\r\nANNE\r\nAURELIANNE\r\nbastien\r\nCHLOE\r\nLéa\r\nNoémie\r\n' |
    cmp -s - "$work/listed/CLASSE.TXT" || fail "the class list written: $(cat "$work/listed/CLASSE.TXT")"
rm "$work/listed/CLASSE.TXT"
"$classe" --liste "$work/listed" > /dev/null 2>&1 || true
printf '# Classe de listed\r\nANNE\r\nAURELIANNE\r\nbastien\r\nCHLOE\r\nLEA\r\n' |
    cmp -s - "$work/listed/CLASSE.TXT" || fail "a new class list: $(cat "$work/listed/CLASSE.TXT")"
echo "ok"
