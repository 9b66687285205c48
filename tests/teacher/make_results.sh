#!/bin/sh
# Writes pupils' results files (510 lines, as the program writes them) from a
# short description, so that a fixture says its figures in a few lines.
# Each line of SPEC: FILE RUN CHAPTER SCORE ATTEMPTS, e.g. "ANNE.BIL 2 CALC03 8 1"
# (RUN 1..5, CHAPTER CALCnn, MENTnn or COMPnn); a run that a line names is
# marked in use. "FILE - - - -" makes a file with no run at all. Lines
# starting with "#" are comments.
# Usage: make_results.sh SPEC OUT-DIR
set -eu
spec=$1 out=$2
mkdir -p "$out"
awk -v out="$out" '
    /^#/ || NF == 0 { next }
    {
        file = $1
        files[file] = 1
        if ($2 == "-") next
        run = $2; code = substr($3, 1, 4); chapter = substr($3, 5) + 0
        row = chapter + (code == "MENT" ? 10 : code == "COMP" ? 20 : 0)
        score[file, run, row] = $4; tries[file, run, row] = $5
        score[file, run, 0] = 1
    }
    function form(n) { return (n < 0 ? "" : " ") n " \r" }
    END {
        for (file in files) {
            path = out "/" file
            printf "" > path
            for (c = 1; c <= 5; c++)
                for (r = 0; r <= 50; r++) {
                    print form((file, c, r) in score ? score[file, c, r] : 0) > path
                    print form((file, c, r) in tries ? tries[file, c, r] : 0) > path
                }
            close(path)
        }
    }
' "$spec"
