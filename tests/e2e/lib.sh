# Shared steps of the end-to-end tests: a scratch directory laid out as
# build/run is (the program and its data files), the program in an 80 x 25
# tmux pane on a server of its own, and polling of what the pane shows.
# Usage: . lib.sh PATH-TO-KAMIX1
set -eu

KAMIX1_BINARY=$1
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/kamix-e2e.XXXXXX")
SOCKET="kamix-e2e-$$"
cp "$KAMIX1_BINARY" "$SCRATCH/KAMIX1"
printf 'set -g default-terminal tmux-256color\n' > "$SCRATCH/tmux.conf"
export LC_ALL=C.UTF-8

cleanup() {
    tmux -L "$SOCKET" kill-server 2>/dev/null || true
    rm -rf "$SCRATCH"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- pane:" >&2
    pane_text >&2 || true
    exit 1
}

# A TXT.DAT of 120 lines, code page 437 and CR LF as shipped: the help lines
# (1, 2), the main menu's wording, the quit question (59..62), the farewell
# (64), the pupil chooser's (92..104) and the title (111); the others empty.
write_text_file() {
    local n
    for n in $(seq 1 120); do
        case $n in
            1) printf 'Choisis avec les @fl\212ches@ puis appuie sur @Entr\202e@.' ;;
            2) printf '@\220chap@ pour finir.' ;;
            4 | 80) printf 'Retour' ;;
            8) printf 'MENU' ;;
            52) printf 'Quitter' ;;
            59) printf 'Tu veux vraiment partir ?' ;;
            61) printf 'Oui' ;;
            62) printf 'Non' ;;
            64) printf 'Au revoir et \205 bient\223t !' ;;
            73) printf 'Options' ;;
            92) printf 'Bonjour ! Es-tu sur la liste ?' ;;
            94) printf 'Liste' ;;
            95) printf 'Nouveau' ;;
            99) printf 'OK' ;;
            100) printf '\220cris ton pr\202nom' ;;
            104) printf 'PR\220NOMS' ;;
            111) printf 'KAMIX  CE1' ;;
        esac
        printf '\r\n'
    done > "$SCRATCH/TXT.DAT"
}

# Keys into the pane, as tmux names them (Enter, Escape, Down, ...).
keys() { tmux -L "$SOCKET" send-keys -t e2e "$@"; }

# From the start to the main menu: the first question's default answer is a
# new name, then the name.
go_to_main_menu() {
    wait_for_text "Es-tu sur la liste ?"
    keys Enter
    wait_for_text "cris ton pr"
    keys -l anne
    keys Enter
    wait_for_text "MENU"
}

# Starts a command in the scratch directory in a pane of the given size.
# A loaded machine now and then fails to bring a new tmux server up ("server
# exited unexpectedly"): the start is tried again on a server of a new name.
start_pane() {
    local cols=$1 rows=$2 try
    shift 2
    for try in 1 2 3; do
        if tmux -L "$SOCKET" -f "$SCRATCH/tmux.conf" new-session -d -s e2e -x "$cols" \
            -y "$rows" -c "$SCRATCH" "$@"; then
            return 0
        fi
        SOCKET="$SOCKET-$try"
        sleep 0.2
    done
    fail "tmux would not start"
}

pane_text() { tmux -L "$SOCKET" capture-pane -p -N -t e2e; }
pane_format() { tmux -L "$SOCKET" display-message -p -t e2e "$1"; }
pane_row() { pane_text | sed -n "${1}p"; }

# Waits until the pane shows a text (a fixed string), at most 10 seconds.
wait_for_text() {
    local i
    for i in $(seq 1 100); do
        if pane_text | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    fail "the pane never showed: $1"
}

# Waits until the pane no longer shows $1: the screen it stood on is gone.
# A key sent while the old screen still stands may be discarded by the next.
wait_for_gone() {
    local i
    for i in $(seq 1 100); do
        if ! pane_text | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    fail "the pane still shows: $1"
}

# The program under a shell that notes its pid and exit status, and the
# terminal's modes before and after it, then keeps the pane open, so that
# what the program left on the terminal can be read. (A pane left dead by
# tmux itself would not do: tmux 3.3 drops the first line of a dead pane
# that used the alternate screen.)
start_program() {
    rm -f "$SCRATCH/pid" "$SCRATCH/status" "$SCRATCH/modes.before" "$SCRATCH/modes.after"
    start_pane "$1" "$2" sh -c 'stty -g > modes.before
        sh -c "echo \$\$ > pid; exec ./KAMIX1"
        echo $? > status.new; stty -g > modes.after; mv status.new status
        exec sleep 600'
}

# Waits until the program has ended; prints its exit status.
wait_for_exit() {
    local i
    for i in $(seq 1 100); do
        if [ -s "$SCRATCH/status" ]; then cat "$SCRATCH/status"; return 0; fi
        sleep 0.1
    done
    fail "the program did not end"
}

# The number of characters of a text (not bytes).
columns() { printf '%s' "$1" | wc -m; }

# The pid of the program started by start_program.
program_pid() {
    local i
    for i in $(seq 1 50); do
        if [ -s "$SCRATCH/pid" ]; then cat "$SCRATCH/pid"; return 0; fi
        sleep 0.1
    done
    fail "no KAMIX1 process"
}
