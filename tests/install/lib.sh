# Shared steps of the install tests: the build installed with DESTDIR into a
# temporary root.
# Usage: . lib.sh BUILD-DIR PREFIX
set -eu

BUILD_DIR=$1
PREFIX=$2
ROOT=$(mktemp -d "${TMPDIR:-/tmp}/kamix-install.XXXXXX")
# Readable by everyone, as the system's /usr is (a test runs the command as
# another user).
chmod 755 "$ROOT"
INSTALLED=$ROOT$PREFIX
trap 'rm -rf "$ROOT"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR=$ROOT cmake --install "$BUILD_DIR" > /dev/null || fail "cmake --install"
