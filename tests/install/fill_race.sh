#!/bin/bash
# The start command's file work against a pupil who shares the class folder:
# while the teacher's starts fill it, another account swaps links to the
# teacher's private file in at every name the start command makes there. The
# private file is never written nor made readable, and every shipped file is
# either in place or absent (a link the pupil made, which the programs never
# read through).
# Usage: fill_race.sh BUILD-DIR PREFIX SYSCONFDIR [STARTS]
. "$(dirname "$0")/lib.sh" "$1" "$2"

kamix=$INSTALLED/bin/kamix
setting=$ROOT$3/kamix/classe
starts=${4:-12}
work=$ROOT/work
folder=$work/classe
secret=$work/secret
mkdir -p "$(dirname "$setting")" "$folder"
chmod 755 "$work"
# Writable by every account, without the sticky bit: the other account may
# remove and replace the teacher's files there.
chmod 777 "$folder"
printf '%s\n' "$folder" > "$setting"
printf 'mot de passe\n' > "$secret"
chmod 600 "$secret"

. "$(dirname "$0")/../pupil_account.sh"
# Every temporary file of a save in the folder replaced by a link to the
# secret, until the file "stop" appears.
swap_for_links "$folder" '.kamix-*' "$secret" "$work/stop"
trap 'touch "$work/stop"; wait; rm -rf "$ROOT"' EXIT

for _ in $(seq "$starts"); do
    # The pupil removed the shipped files: the start copies all of them again.
    for file in "$INSTALLED"/share/kamix/*; do rm -f "$folder/${file##*/}"; done
    env -i PATH=/usr/bin:/bin HOME=/nonexistent "$kamix" < /dev/null > /dev/null 2>&1 || true
done
touch "$work/stop"
wait "$attacker" || true

[ "$(cat "$secret")" = "mot de passe" ] || fail "the private file was written: $(cat "$secret")"
[ "$(stat -c %a "$secret")" = 600 ] || fail "the private file's mode is $(stat -c %a "$secret")"
copied=0
for file in "$INSTALLED"/share/kamix/*; do
    placed=$folder/${file##*/}
    [ -L "$placed" ] || [ ! -e "$placed" ] || cmp -s "$file" "$placed" ||
        fail "${file##*/} is neither the shipped file nor a link"
    [ -L "$placed" ] || [ ! -e "$placed" ] || copied=$((copied + 1))
done
[ "$copied" -gt 0 ] || fail "the starts copied nothing"
echo "ok"
