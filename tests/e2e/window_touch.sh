#!/bin/bash
# The window backend's touch test (window_touch_test) on a virtual X
# server of the screen size given, with no window manager.
# Usage: window_touch.sh PATH-TO-KAMIX1 PATH-TO-KAMIX PATH-TO-WINDOW-PROBE PATH-TO-TEST WxH
. "$(dirname "$0")/window_lib.sh" "$1" "$2" "$3"
start_display "$5"
"$4" || fail "the touch test failed on a $5 screen"
echo "ok"
