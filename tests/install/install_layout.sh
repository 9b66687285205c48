#!/bin/bash
# The install's layout: exactly these files, the programs and the start
# command executable, the shipped data as datconv made it, icons of the size
# their folder names.
# Usage: install_layout.sh BUILD-DIR PREFIX
. "$(dirname "$0")/lib.sh" "$1" "$2"

expected=(
    bin/kamix
    bin/kamix-classe
    bin/kamix-apercu
    libexec/kamix/KAMIX
    libexec/kamix/KAMIX1
    libexec/kamix/kamix-remplir
    share/applications/org.kamix.kamix.desktop
    share/metainfo/org.kamix.kamix.metainfo.xml
    share/icons/hicolor/scalable/apps/kamix.svg
    share/man/man6/kamix.6
    share/man/fr/man6/kamix.6
    share/man/man1/kamix-classe.1
    share/man/fr/man1/kamix-classe.1
    share/man/man1/kamix-apercu.1
    share/man/fr/man1/kamix-apercu.1
    share/kamix/TXT.DAT
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/kamix.png")
done
for n in 01 02 03 04 05 06 07 08 09 10; do
    expected+=("share/kamix/CALC$n.DAT" "share/kamix/MENT$n.DAT")
done
expected+=(share/kamix/COMP01.DAT share/kamix/COMP02.DAT)

found=$(cd "$INSTALLED" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$found" = "$wanted" ] || fail "the installed files differ from the expected ones:
$(diff <(echo "$wanted") <(echo "$found"))"
[ -z "$(cd "$ROOT" && find . -path "./${PREFIX#/}" -prune -o -type f -print)" ] ||
    fail "files outside $PREFIX"

for program in bin/kamix bin/kamix-classe bin/kamix-apercu libexec/kamix/KAMIX libexec/kamix/KAMIX1 \
    libexec/kamix/kamix-remplir; do
    [ "$(stat -c %a "$INSTALLED/$program")" = 755 ] || fail "$program is not mode 755"
done
for file in "$INSTALLED"/share/kamix/*; do
    [ "$(stat -c %a "$file")" = 644 ] || fail "${file#"$INSTALLED"/} is not mode 644"
    cmp -s "$file" "$BUILD_DIR/install/shipped/${file##*/}" || fail "${file##*/} is not datconv's"
done
# Code page 437 with CR LF: "é" is byte 130, every line ends with CR LF.
text=$INSTALLED/share/kamix/TXT.DAT
grep -qaF "$(printf 'Entr\202e')" "$text" || fail "TXT.DAT is not code page 437"
[ "$(grep -c $'\r$' "$text")" = "$(wc -l < "$text")" ] ||
    fail "TXT.DAT has lines not ended by CR LF"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for png in "$INSTALLED"/share/icons/hicolor/*x*/apps/kamix.png; do
    size=${png%/apps/kamix.png}
    size=${size##*/}
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
    shown="$((w1 << 24 | w2 << 16 | w3 << 8 | w4))x$((h1 << 24 | h2 << 16 | h3 << 8 | h4))"
    [ "$shown" = "$size" ] || fail "the icon in $size is $shown"
done
echo "ok"
