#!/bin/sh
# tools/install-deps while another package manager holds apt's lock: it waits
# and tries again, and gives up at once on any other failure. apt-get, sudo
# and dpkg-query are stand-ins that record their calls.
# Usage: install_deps_lock.sh SOURCE-DIR
set -eu
stub=$(mktemp -d)
trap 'rm -rf "$stub"' EXIT
cat > "$stub/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat > "$stub/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
# Fails the first $FAILS calls with $MESSAGE, then succeeds.
cat > "$stub/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >> "$STUB_DIR/calls"
n=$(wc -l < "$STUB_DIR/calls")
if [ "$n" -le "$FAILS" ]; then echo "$MESSAGE" >&2; exit 100; fi
exit 0
STUB
chmod 755 "$stub/dpkg-query" "$stub/sudo" "$stub/apt-get"
fail() { echo "FAIL: $*" >&2; exit 1; }

run() {  # FAILS MESSAGE LOCK_WAIT -> the status, the calls in $stub/calls
    rm -f "$stub/calls"
    status=0
    STUB_DIR=$stub FAILS=$1 MESSAGE=$2 LOCK_WAIT=$3 PATH="$stub:$PATH" \
        sh "$SOURCE/tools/install-deps" > /dev/null 2>&1 || status=$?
    calls=$(wc -l < "$stub/calls")
}
SOURCE=$1

run 1 "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 42" 30
[ "$status" = 0 ] || fail "status $status after the lock was freed"
[ "$calls" = 3 ] || fail "$calls calls, not 3 (update refused, update, install)"

run 1 "E: Unable to locate package nothing" 30
[ "$status" != 0 ] || fail "another failure was taken for success"
[ "$calls" = 1 ] || fail "another failure was tried again ($calls calls)"

run 5 "E: Could not get lock /var/lib/dpkg/lock-frontend" 0
[ "$status" != 0 ] || fail "a lock held past the wait was taken for success"
[ "$calls" = 1 ] || fail "$calls calls with no time to wait"
echo "ok"
