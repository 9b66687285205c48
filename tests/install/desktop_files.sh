#!/bin/bash
# The installed desktop entry, AppStream metainfo and manual pages pass the
# desktop's own validators, and say the version that the package has.
# Usage: desktop_files.sh BUILD-DIR PREFIX DEBIAN-CHANGELOG
. "$(dirname "$0")/lib.sh" "$1" "$2"
changelog=$3

desktop=$INSTALLED/share/applications/org.kamix.kamix.desktop
metainfo=$INSTALLED/share/metainfo/org.kamix.kamix.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Terminal=false' "$desktop" || fail "the desktop entry asks for a terminal"
grep -qx 'Categories=Education;Math;' "$desktop" || fail "the desktop entry's categories"
grep -q '^Comment\[fr\]=' "$desktop" || fail "no French comment"
appstreamcli validate --strict --no-net --pedantic "$metainfo" || fail "appstreamcli validate"

version=$(dpkg-parsechangelog -l "$changelog" -S Version)
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
for page in man/man6/kamix.6 man/fr/man6/kamix.6 \
    man/man1/kamix-classe.1 man/fr/man1/kamix-classe.1 \
    man/man1/kamix-apercu.1 man/fr/man1/kamix-apercu.1; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$INSTALLED/share/$page" 2>&1 > /dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
    grep -q "^\.TH KAMIX[A-Z-]* [16] .*\"KAMIX $version\"" "$INSTALLED/share/$page" ||
        fail "$page does not say version $version"
done
echo "ok"
