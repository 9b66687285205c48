# The pupil's account of the attacks on a shared class folder, for the
# tests that source this file: as_pupil COMMAND... runs the command as
# nobody when the tests run as root, else as this account itself (a link is
# then followed or not just the same).
if [ "$(id -u)" = 0 ]; then
    as_pupil() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
else
    as_pupil() { "$@"; }
fi
