# Shared by the teacher's tools' tests: a failure message and the check of a
# command's exit status and message.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# expect STATUS TEXT COMMAND...: the command ends with STATUS and its output
# (standard output and error) holds TEXT.
expect() {
    local status=$1 text=$2 got=0
    shift 2
    local out
    out=$("$@" 2>&1) || got=$?
    [ "$got" = "$status" ] || fail "$* ended with $got, not $status:
$out"
    case "$out" in
        *"$text"*) ;;
        *) fail "$* did not say: $text
it said: $out" ;;
    esac
}

# html_to_pdf HTML PDF: the page printed to PDF by headless Chromium, as a
# browser prints it, with a profile of its own that is removed afterwards.
html_to_pdf() {
    local chromium profile sandbox=()
    chromium=$(command -v chromium) || fail "chromium is not installed (make installs it)"
    profile=$(mktemp -d)
    [ "$(id -u)" = 0 ] && sandbox=(--no-sandbox)  # Chromium's sandbox refuses root
    # Its home too is the profile, so nothing is left in the user's.
    HOME=$profile XDG_CONFIG_HOME=$profile XDG_CACHE_HOME=$profile \
        timeout 120 "$chromium" --headless --disable-gpu --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$profile" "${sandbox[@]}" --no-pdf-header-footer \
        --print-to-pdf="$2" "file://$(realpath "$1")" > "$profile.log" 2>&1 ||
        { cat "$profile.log" >&2; rm -rf "$profile" "$profile.log"; fail "chromium failed"; }
    rm -rf "$profile" "$profile.log"
    [ -s "$2" ] || fail "chromium wrote no PDF"
}
