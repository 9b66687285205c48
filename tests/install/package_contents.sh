#!/bin/bash
# The Debian package's contents beyond what lintian judges: the browser's
# site, every file the web build made and nothing else, under
# /usr/share/kamix/web with modes a web server can read; the note for the
# school's web server; the sources the site holds parts of, in Built-Using;
# and the start command's filling, which copies the shipped files beside the
# site into a class folder but not the site itself.
# Usage: package_contents.sh DEB WEB-SITE (the site the package's build made)
set -eu
deb=$1
site=$2
root=$(mktemp -d "${TMPDIR:-/tmp}/kamix-deb.XXXXXX")
trap 'rm -rf "$root"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

listing=$(dpkg-deb -c "$deb")
web=./usr/share/kamix/web
for file in index.html enseignant.html kamix.js kamix.wasm kamix.data sw.js manifest.webmanifest; do
    grep -qE "^-rw-r--r-- root/root .* $web/$file\$" <<< "$listing" ||
        fail "$web/$file is missing, or not a file of mode 644 owned by root"
done
bad=$(grep -F " $web/" <<< "$listing" |
    grep -vE '^(-rw-r--r--|drwxr-xr-x) root/root ' || true)
[ -z "$bad" ] || fail "files of the site with other modes or owners:
$bad"
grep -qE " ./usr/share/doc/kamix/README\.web(\.gz)?\$" <<< "$listing" ||
    fail "no README.web in /usr/share/doc/kamix"

# The site holds Emscripten's runtime and console-data's font.
built_using=$(dpkg-deb -f "$deb" Built-Using)
for source in emscripten console-data; do
    grep -qE "(^|, )$source \(= [^)]+\)" <<< "$built_using" ||
        fail "Built-Using does not name $source: '$built_using'"
done

dpkg-deb -x "$deb" "$root"
diff -r "$site" "$root/usr/share/kamix/web" > /dev/null ||
    fail "the site in the package differs from the one the build made:
$(diff -rq "$site" "$root/usr/share/kamix/web")"

class=$root/classe
"$root/usr/libexec/kamix/kamix-remplir" "$root/usr/share/kamix" "$class" ||
    fail "kamix-remplir from the package: status $?"
[ -f "$class/TXT.DAT" ] || fail "the class folder was not filled"
[ ! -e "$class/web" ] || fail "the site was copied into the class folder"
echo "ok: $(grep -cF " $web/" <<< "$listing") entries under /usr/share/kamix/web"
