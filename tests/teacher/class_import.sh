#!/bin/bash
# kamix-classe --importer: a tablet's results merged into a class folder run
# by run (the same file twice adds nothing), an edited chapter replacing the
# folder's only with --remplacer, the old one kept, and what is not a file
# of the class refused without waiting on it.
# Usage: class_import.sh KAMIX-CLASSE DATCONV DATA-DIR WORK-DIR
set -eu
classe=$1 datconv=$2 data=$3 work=$4
. "$(dirname "$0")/lib.sh"
rm -rf "$work"
folder=$work/CE1 tablet=$work/tablette
mkdir -p "$folder" "$tablet"
"$datconv" "$data" "$work/cours" > /dev/null

# A results file whose runs try CALC01 (row 1) as given: "score attempts" each.
results() {
    local c r
    for c in 1 2 3 4 5; do
        for r in $(seq 0 50); do
            local run=${!c:-}
            if [ -n "$run" ] && [ "$r" = 0 ]; then printf ' 1 \r\n 0 \r\n'
            elif [ -n "$run" ] && [ "$r" = 1 ]; then printf ' %s \r\n %s \r\n' $run
            else printf ' 0 \r\n 0 \r\n'; fi
        done
    done
}
results "20 3" > "$folder/ZOE.BIL"
results "20 3" "5 4" > "$tablet/zoe.bil"

expect 0 "fusionné — ZOE.BIL : 1 séance ajoutée aux résultats de ZOE ; 1 autre y était déjà." \
    "$classe" --importer "$tablet/zoe.bil" "$folder"
expect 0 "déjà là — ZOE.BIL : la classe avait déjà ces 2 séances" \
    "$classe" --importer "$tablet/zoe.bil" "$folder"
[ "$(ls "$folder")" = "$(printf 'KAMIX.LCK\nZOE.BIL')" ] || fail "the folder holds: $(ls "$folder")"
expect 0 "ZOE     7*  7" "$classe" "$folder"

cp "$work/cours/CALC01.DAT" "$folder/"
sed 's/^\$E\r$/$E\r\nUn mot de la maitresse.\r/' "$work/cours/CALC01.DAT" > "$tablet/CALC01.DAT"
expect 1 "à confirmer — La classe a déjà un CALC01.DAT, différent de celui-ci. Le remplacer ? L'ancien sera gardé sous le nom CALC01.ANCIEN. (--remplacer le remplace.)" \
    "$classe" --importer "$tablet/CALC01.DAT" "$folder"
cmp -s "$folder/CALC01.DAT" "$work/cours/CALC01.DAT" || fail "CALC01.DAT replaced unasked"
expect 0 "remplacé — CALC01.DAT : chapitre remplacé ; l'ancien est gardé sous le nom CALC01.ANCIEN." \
    "$classe" --importer "$tablet/CALC01.DAT" --remplacer "$folder"
cmp -s "$folder/CALC01.DAT" "$tablet/CALC01.DAT" || fail "CALC01.DAT is not the tablet's"
cmp -s "$folder/CALC01.ANCIEN" "$work/cours/CALC01.DAT" || fail "the old CALC01.DAT was not kept"

# A pipe is no file: said at once, never opened (which would wait for a writer).
mkfifo "$tablet/PRENOM.DAT"
expect 1 "n'est pas un fichier" timeout 10 "$classe" --importer "$tablet/PRENOM.DAT" "$folder"
printf 'photo' > "$tablet/photo.jpg"
expect 1 "refusé — « photo.jpg » n'est pas un fichier que KAMIX range" \
    "$classe" --importer "$tablet/photo.jpg" "$folder"
expect 2 "--remplacer va avec --importer" "$classe" --remplacer "$folder"
expect 2 "n'est pas un dossier" "$classe" --importer "$tablet/zoe.bil" "$work/aucun"

# A shared folder that a pupil's account writes to as well: links to a
# private file of the teacher planted at every name the import reads or
# writes, and its hidden temporary files replaced by such links as fast as
# the pupil can. The private file is never read into the folder nor
# written.
shared=$work/partage secret=$work/carnet
mkdir -p "$shared"
chmod 777 "$shared"
printf 'mot de passe\n' > "$secret"
chmod 600 "$secret"
. "$(dirname "$0")/../pupil_account.sh"
for name in ZOE.BIL ZOE.BAK CALC01.DAT CALC01.ANCIEN PRENOM.DAT PRENOM.BAK CLASSE.TXT; do
    as_pupil ln -s "$secret" "$shared/$name"
done
swap_for_links "$shared" '.[!.]*' "$secret" "$work/stop"
trap 'touch "$work/stop"; wait' EXIT
printf 'ZOE\r\nLEO\r\n' > "$work/PRENOM.DAT"
printf 'Zoé\r\nLéo\r\n' > "$tablet/CLASSE.TXT"
for _ in $(seq 10); do
    "$classe" --importer "$tablet/zoe.bil" --importer "$work/cours/CALC01.DAT" \
        --importer "$work/PRENOM.DAT" --importer "$tablet/CLASSE.TXT" --remplacer "$shared" \
        > /dev/null 2>&1 || true
done
touch "$work/stop"
wait "$attacker" || true
[ "$(cat "$secret")" = "mot de passe" ] || fail "the private file was written: $(cat "$secret")"
[ "$(stat -c %a "$secret")" = 600 ] || fail "the private file's mode is $(stat -c %a "$secret")"
if grep -rqs "mot de passe" "$shared"; then fail "the private file was read into the folder"; fi
for name in ZOE.BIL CALC01.DAT PRENOM.DAT; do
    [ -f "$shared/$name" ] && [ ! -L "$shared/$name" ] || fail "$name is not the import's own file"
done
echo "kamix-classe --importer: merged, asked, replaced, refused; a pupil's links never followed"
