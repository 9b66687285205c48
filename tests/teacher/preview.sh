#!/bin/bash
# kamix-apercu as a teacher runs it: a chapter of its own (tests/fixtures/
# preview), as a source (.txt), as a data file (.DAT) and by its name in the
# current folder, gives the same page, its expected answers below it; the
# checker's findings for the exercise; a French message for every bad input.
# (tests/tools/preview_test.cpp shows that the page is the runner's, cell by
# cell, for every shipped exercise.)
# Usage: preview.sh KAMIX-APERCU DATCONV FIXTURE-DIR WORK-DIR
set -eu
apercu=$1 datconv=$2 fixture=$3 work=$4
. "$(dirname "$0")/lib.sh"
rm -rf "$work"
mkdir -p "$work/src" "$work/dat" "$work/out"
cp "$fixture/CALC03.txt" "$work/src/"
# The text file: line n says "t<n>", but for the lines the page shows.
awk 'BEGIN {
    for (n = 1; n <= 120; n++) line[n] = "t" n
    line[5] = "Ta réponse : "; line[9] = "KAMIX"; line[88] = "Chapitre"; line[89] = "Exercice"
    for (n = 1; n <= 120; n++) print line[n]
}' > "$work/src/TXT.txt"
"$datconv" "$work/src" "$work/dat"

# Exercise 2: the page up to the first blank's field, the answers below.
expected_page() {
    cat <<'PAGE'
CALCUL                              PRENOM                                 KAMIX
Chapitre C:  Additions                                               Exercice 2

 ┌────────────────────────────────────────────────────────────────────────────┐
 │  Complète les deux calculs.                                                │
 └────────────────────────────────────────────────────────────────────────────┘



   3 + ░ = 10

   8 = 10 - ░









              Écris le nombre qui manque, puis appuie sur Entrée.


                         Appuie sur F2 pour écouter.

Réponses attendues, case par case :
  case 1 : 7
  case 2 : 2   (en place : la suite de la ligne ne bouge pas)
PAGE
}
"$apercu" --question 1 --texte "$work/out/source.txt" "$work/src/CALC03.txt" 2 > /dev/null
diff <(expected_page) "$work/out/source.txt" || fail "the page of exercise 2 differs (above)"
"$apercu" "$work/dat/CALC03.DAT" 2 --question=1 --texte="$work/out/data.txt" > /dev/null
cmp -s "$work/out/source.txt" "$work/out/data.txt" || fail "the .DAT page differs from the source's"
for name in calc03 calc03.dat; do  # names without regard to case, as the program's
    (cd "$work/dat" && "$apercu" --question 1 "$name" 2) > "$work/out/byname.txt"
    cmp -s "$work/out/source.txt" "$work/out/byname.txt" ||
        fail "by its name $name in the current folder, the page differs"
done

# Exercise 4, three blanks against the clock: each blank's page as its
# field waits (the blanks before it filled in, the countdown full), then the
# page after the right answers and after a wrong last one, as the runner
# leaves them; --question K gives the page of blank K alone.
expected_whole() {
    cat <<'PAGES'
── Case 1 sur 3 (20 secondes pour la remplir) ──
CALCUL                              PRENOM                                 KAMIX
Chapitre C:  Additions                                               Exercice 4

 ┌───────────────────────────────────────────────────────────────────▄▄▄▄▄▄▄▄─┐
 │  Complète les trois calculs.                                      ▌      ▐ │
 └───────────────────────────────────────────────────────────────────▌  20  ▐─┘
                                                                     ▌      ▐
                                                                     ▀▀▀▀▀▀▀▀

   2 + ░ = 5

   4 + ░ = 9

   1 + ░ = 8







              Écris le nombre qui manque, puis appuie sur Entrée.


                         Appuie sur F2 pour écouter.

── Case 2 sur 3 (20 secondes pour la remplir) ──
CALCUL                              PRENOM                                 KAMIX
Chapitre C:  Additions                                               Exercice 4

 ┌───────────────────────────────────────────────────────────────────▄▄▄▄▄▄▄▄─┐
 │  Complète les trois calculs.                                      ▌      ▐ │
 └───────────────────────────────────────────────────────────────────▌  20  ▐─┘
                                                                     ▌      ▐
                                                                     ▀▀▀▀▀▀▀▀

   2 + 3 = 5

   4 + ░ = 9

   1 + ░ = 8







              Écris le nombre qui manque, puis appuie sur Entrée.
                                       t3

                         Appuie sur F2 pour écouter.

── Case 3 sur 3 (20 secondes pour la remplir) ──
CALCUL                              PRENOM                                 KAMIX
Chapitre C:  Additions                                               Exercice 4

 ┌───────────────────────────────────────────────────────────────────▄▄▄▄▄▄▄▄─┐
 │  Complète les trois calculs.                                      ▌      ▐ │
 └───────────────────────────────────────────────────────────────────▌  20  ▐─┘
                                                                     ▌      ▐
                                                                     ▀▀▀▀▀▀▀▀

   2 + 3 = 5

   4 + 5 = 9

   1 + ░ = 8







              Écris le nombre qui manque, puis appuie sur Entrée.
                                       t3

                         Appuie sur F2 pour écouter.

── Après de bonnes réponses ──
CALCUL                              PRENOM                                 KAMIX
Chapitre C:  Additions                                               Exercice 4

 ┌───────────────────────────────────────────────────────────────────▄▄▄▄▄▄▄▄─┐
 │  Complète les trois calculs.                                      ▌      ▐ │
 └───────────────────────────────────────────────────────────────────▌  20  ▐─┘
                                                                     ▌      ▐
                                                                     ▀▀▀▀▀▀▀▀

   2 + 3 = 5

   4 + 5 = 9

   1 + 7 = 8






                                      t14

                                      t72

                         Appuie sur F2 pour écouter.

── Après une mauvaise réponse à la dernière case ──
CALCUL                              PRENOM                                 KAMIX
Chapitre C:  Additions                                               Exercice 4

 ┌───────────────────────────────────────────────────────────────────▄▄▄▄▄▄▄▄─┐
 │  Complète les trois calculs.                                      ▌      ▐ │
 └───────────────────────────────────────────────────────────────────▌  20  ▐─┘
                                                                     ▌      ▐
                                                                     ▀▀▀▀▀▀▀▀

   2 + 3 = 5

   4 + 5 = 9

   1 + 1 = 8






                                      t24
                                      t7 7
                                      t72

                         Appuie sur F2 pour écouter.

Réponses attendues, case par case :
  case 1 : 3
  case 2 : 5
  case 3 : 7
Temps pour chaque case : 20 secondes.
PAGES
}
"$apercu" "$work/dat/CALC03.DAT" 4 > "$work/out/whole.txt" || fail "exercise 4 not drawn"
diff <(expected_whole) "$work/out/whole.txt" || fail "the whole of exercise 4 differs (above)"
"$apercu" --question 3 "$work/dat/CALC03.DAT" 4 > "$work/out/third.txt"
diff <(awk '/^── Case 3 sur 3/ { on = 1; next } on && n++ < 25' "$work/out/whole.txt") \
    <(sed -n '1,25p' "$work/out/third.txt") || fail "--question 3 is not the third blank's page"
expect 2 "l'exercice n'a que 3 cases, pas 4." "$apercu" --question 4 "$work/dat/CALC03.DAT" 4
expect 2 "l'exercice n'a que 1 question, pas 2." "$apercu" --question 2 "$work/dat/CALC03.DAT" 1
expect 2 "le numéro de la question est un nombre à partir de 1, pas « 0 »." \
    "$apercu" --question 0 "$work/dat/CALC03.DAT" 4

# In a terminal: the rows in their colours (row 1 white on blue), no screen switch.
script -qec "$apercu $work/dat/CALC03.DAT 1" /dev/null > "$work/out/terminal"
grep -qF $'\e[0;97;44mCALCUL' "$work/out/terminal" || fail "no colours in a terminal"
grep -qF $'\e[?1049h' "$work/out/terminal" && fail "the preview switched to the full screen"
grep -qF 'Réponse attendue : 2 (le numéro de la bonne proposition)' "$work/out/terminal" ||
    fail "no expected answer under the coloured page"

# Exercise 3: drawn, with the checker's finding; exercise 5 is in no block.
expect 1 'CALC03.DAT, exercise 3: the expected text 1 "100" is longer than its blank' \
    "$apercu" "$work/dat/CALC03.DAT" 3
expect 1 'CALC03.DAT, exercise 5: is missing: no block carries its number' \
    "$apercu" "$work/dat/CALC03.DAT" 5
expect 1 "l'exercice 5 ne peut pas être lu" "$apercu" "$work/dat/CALC03.DAT" 5

# --voix: what F2 says on the page, as a WAV file (where espeak-ng is installed).
voice_out=$("$apercu" --voix "$work/out/voix.wav" "$work/dat/CALC03.DAT" 2 2>&1) || true
case "$voice_out" in
    *"la voix n'est pas installée"*) echo "no espeak-ng: --voix not heard" ;;
    *)
        case "$voice_out" in
            *"voix écrite : $work/out/voix.wav ("*" secondes)"*) ;;
            *) fail "--voix did not say it wrote the file: $voice_out" ;;
        esac
        [ "$(head -c 4 "$work/out/voix.wav")" = RIFF ] || fail "--voix wrote no WAV file"
        [ "$(stat -c %s "$work/out/voix.wav")" -gt 44100 ] || fail "the WAV file is too short"
        expect 2 "impossible d'écrire « $work/none/x.wav » : son dossier n'existe pas" \
            "$apercu" --voix "$work/none/x.wav" "$work/dat/CALC03.DAT" 2
        expect 2 "la voix ne s'écrit pas sur le chapitre lui-même" \
            "$apercu" --voix "$work/dat/CALC03.DAT" "$work/dat/CALC03.DAT" 2
        ;;
esac

# --voix-texte: the words F2 says, question after question, instead of the page.
"$apercu" --voix-texte "$work/dat/CALC03.DAT" 2 > "$work/out/voix-texte.txt" ||
    fail "--voix-texte failed"
diff - "$work/out/voix-texte.txt" <<'SAID' || fail "--voix-texte says otherwise (above)"
case 1 : Complète les deux calculs. trois plusse combien égal dix?
case 2 : huit égal dix moins combien?
SAID
"$apercu" --voix-texte "$work/dat/CALC03.DAT" 1 | grep -qxF \
    "question : Lis bien les trois propositions. Combien font deux plusse deux? un, trois. deux, quatre. trois, cinq." ||
    fail "--voix-texte on a choice question"
"$apercu" --voix-texte --texte "$work/out/voix.txt" "$work/dat/CALC03.DAT" 2 > /dev/null
diff -q "$work/out/voix-texte.txt" "$work/out/voix.txt" > /dev/null ||
    fail "--voix-texte --texte wrote otherwise than to the terminal"
# A timed page gives each blank's time.
"$apercu" --voix-texte "$work/dat/CALC03.DAT" 3 | grep -qF "case 1 (15 secondes pour répondre" ||
    fail "--voix-texte gives no time on a timed page"

# Bad inputs; the chapter is never written.
chapter_sum=$(sha256sum < "$work/dat/CALC03.DAT")
printf 'un prix en €\n' >> "$work/src/CALC03.txt"
mkdir -p "$work/notext" && cp "$work/dat/CALC03.DAT" "$work/notext/"
expect 2 "le numéro de l'exercice est un nombre de 1 à 10, pas « 11 »" "$apercu" "$work/dat/CALC03.DAT" 11
expect 2 "pas « 0 »" "$apercu" "$work/dat/CALC03.DAT" 0
expect 2 "pas « deux »" "$apercu" "$work/dat/CALC03.DAT" deux
expect 2 "« CALC11 » n'est pas un chapitre" "$apercu" CALC11 1
expect 2 "« notes.DAT » n'est pas un chapitre" "$apercu" notes.DAT 1
expect 2 "le fichier « $work/CALC04.DAT » n'existe pas" "$apercu" "$work/CALC04.DAT" 1
expect 2 "le fichier CALC04.DAT n'est pas dans le dossier courant" "$apercu" CALC04 1
expect 2 "« $work/dat » n'est pas un chapitre" "$apercu" "$work/dat" 1
expect 2 "TXT.DAT, manque à côté du chapitre" "$apercu" "$work/notext/CALC03.DAT" 1
expect 2 "ligne 49 : le caractère « € » n'existe pas" "$apercu" "$work/src/CALC03.txt" 1
expect 2 "il manque le numéro de l'exercice" "$apercu" CALC03
expect 2 "il manque le chapitre et le numéro" "$apercu"
expect 2 "option inconnue : « --voir »" "$apercu" --voir CALC03 1
expect 2 "l'option --texte attend FICHIER" "$apercu" CALC03 1 --texte
expect 2 "impossible d'écrire « $work/none/x.txt » : son dossier n'existe pas" \
    "$apercu" --texte "$work/none/x.txt" "$work/dat/CALC03.DAT" 1
expect 2 "l'aperçu ne s'écrit pas sur le chapitre lui-même" \
    "$apercu" --texte "$work/dat/CALC03.DAT" "$work/dat/CALC03.DAT" 1
[ "$(sha256sum < "$work/dat/CALC03.DAT")" = "$chapter_sum" ] || fail "the chapter changed"
expect 0 "Usage : kamix-apercu [OPTION...] CHAPITRE NUMERO" "$apercu" --help
echo "ok"
