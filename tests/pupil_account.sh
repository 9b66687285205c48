# The pupil's account of the attacks on a shared class folder, for the
# tests that source this file: as_pupil COMMAND... runs the command as
# nobody when the tests run as root, else as this account itself (a link is
# then followed or not just the same).
if [ "$(id -u)" = 0 ]; then
    as_pupil() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
else
    as_pupil() { "$@"; }
fi

# As the pupil, in the background: replaces every entry of FOLDER matching
# PATTERN (the temporary files of a save: .kamix-*, or any hidden entry:
# .[!.]*) by a link to TARGET, as fast as it can, until STOP exists. Its
# process id is in $attacker.
swap_for_links() {
    as_pupil bash -c '
        cd "$1" || exit 1
        while [ ! -e "$4" ]; do
            for entry in $2; do
                [ -e "$entry" ] || [ -L "$entry" ] || continue
                ln -sfn "$3" "$entry" 2> /dev/null
            done
        done' pupil "$1" "$2" "$3" "$4" &
    attacker=$!
}
