#!/usr/bin/env bash
# commands.sh PROGRAM DATA: runs the program as a user does; every exit code, message and picture is checked.
set -u
program=$1
data=$2
export QT_QPA_PLATFORM=offscreen LC_ALL=C
room=$(mktemp -d)
trap 'rm -rf "$room" "$room.config"' EXIT
export XDG_CONFIG_HOME=$room.config
cd "$room" || exit 1
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# run CODE EXPECTED ARGUMENT...: EXPECTED stands in the output; on an error that is one line on stderr, and nothing else.
run() {
    local code=$1 expected=$2 got
    shift 2
    "$program" "$@" >out.txt 2>err.txt
    got=$?
    [ $got -eq "$code" ] || fail "$*: exit code $got instead of $code: $(cat err.txt)"
    if [ "$code" -eq 0 ]; then
        grep -qF -- "$expected" out.txt || fail "$*: no '$expected' in: $(cat out.txt)"
    else
        grep -qF -- "$expected" err.txt || fail "$*: no '$expected' in: $(cat err.txt)"
        [ "$(wc -l <err.txt)" -eq 1 ] || fail "$*: more than one line: $(cat err.txt)"
    fi
}

wait_for() { # FILE TEXT: a busy machine is given ten seconds
    for _ in $(seq 100); do
        grep -qF -- "$2" "$1" && return 0
        sleep 0.1
    done
    return 1
}

number_at() { # FILE OFFSET: four bytes, most significant first
    od -An -tu1 -j "$2" -N 4 "$1" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'
}

has_size() { # FILE WIDTH HEIGHT
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$1 is no PNG"
    [ "$(number_at "$1" 16) $(number_at "$1" 20)" = "$2 $3" ] || fail "$1 is not $2 x $3"
}

run 0 'X: year_month (date), Y: co2_ppm (820 values)' render "$data/mauna-loa-co2-monthly.csv" -o co2.png
has_size co2.png 800 600
run 0 'Y: i0 (408 values), itrans (408 values)' render "$data/cu-foil-xafs.csv" --y i0,3 --size 400x300 --dpi 192 -o cu.png
has_size cu.png 800 600
run 0 'X: two_theta_deg, Y: counts' render "$data/xrd-rbnb2o5f.csv" --y-scale log --antialias --title 'RbNb\-2' --size 640x400 \
    -o xrd.png
has_size xrd.png 640 400
run 0 'Y: co2_ppm' render "$data/mauna-loa-co2-annual.csv" --title 'CO\-2' --size 640x400 --light -o co2.svg
python3 - <<'P' || fail "co2.svg is no such picture"
import xml.etree.ElementTree as tree
root = tree.parse("co2.svg").getroot()
texts = [t.text for t in root.iter("{http://www.w3.org/2000/svg}text")]
assert root.get("width") == "640" and root.get("viewBox") == "0 0 10240 6400", root.attrib
assert "CO" in texts and "2" in texts and "co2_ppm" in texts, texts
P
run 0 'Y: co2_ppm' render "$data/mauna-loa-co2-annual.csv" --size 640x400 -o co2.pdf
grep -qaF '/MediaBox [0 0 480.000000 300.000000]' co2.pdf || fail "co2.pdf has another page"
cmp -s co2.png cu.png && fail "two files, one picture"

printf 'a,b\n1,2\n2,x\n3,y\n4,5\n5,6\n' >bad-cells.csv
run 0 'X: a, Y: b (3 values)' render bad-cells.csv -o bad-cells.png
grep -qF 'bad-cells.csv: line 3, column "b": "x" is no number, the first of 2 such cells' err.txt || fail "bad cells are not named"

printf 't;v\n0,5;1\n1,5;2\n' >input.csv
run 0 'separated by semicolons, decimal commas, names in line 1' render - -o input.png <input.csv
mkfifo pipe.csv
printf 'a|b\n1|2\n' >pipe.csv &
run 0 'X: a, Y: b (1 value)' render pipe.csv -o pipe.png
printf 'a;b\n1/2/2012;1\n' >dates.csv
run 0 'X: a (date)' render dates.csv -o dates.png
grep -qF 'the dates do not tell day from month' err.txt || fail "an open order of day and month is not said"
run 2 'co2.png: line 3: a byte 0, so this is no text file' render co2.png -o again.png

printf 'a,b\n1,2\n3,"4\n' >quote.csv
printf 'a,b\n1,-2\n2,0\n' >negative.csv
printf 'old picture' >kept.png
cp kept.png before.png
run 2 'missing.csv: there is no such file' render missing.csv -o kept.png
run 2 'this is a directory' render "$room" -o kept.png
run 2 'quote.csv: line 3, column 2 (b)' render quote.csv -o kept.png
run 2 'column "b" has no positive value' render negative.csv --y-scale log -o kept.png
run 2 '--size: "12" is no size' render negative.csv --size 12 -o kept.png
run 2 '--output' render negative.csv
run 2 'this is a directory' show "$room"
cmp -s kept.png before.png || fail "a command that failed changed the picture"

python3 - <<'P'
import sqlite3
base = sqlite3.connect("log.db")
base.execute("CREATE TABLE log (at TEXT, v REAL)")
base.executemany("INSERT INTO log VALUES (?, ?)", [("2026-03-01 12:00", 1), ("2026-03-01 12:10", None), ("2026-03-01 12:20", 3)])
base.commit()
P
run 0 'X: at (date), Y: v (2 values, 1 missing)' render --db sqlite:log.db -o log.png
run 0 'Y: twice (1 value)' render --db sqlite:log.db --query 'SELECT rowid, 2 * v AS twice FROM log WHERE v < 2' -o log.png
run 2 'sqlite:log.db: no such column: w' render --db sqlite:log.db --query 'SELECT w FROM log' -o kept.png
run 2 'sqlite:log.db: attempt to write a readonly database' render --db sqlite:log.db --query 'DELETE FROM log' -o kept.png
run 2 'sqlite:log.db: --table: there is no table "logs"; the tables are log' render --db sqlite:log.db --table logs -o kept.png
run 2 'sqlite:bad-cells.csv: file is not a database' render --db sqlite:bad-cells.csv -o kept.png
run 2 'a password on the command line' render --db postgresql://owner:secret@localhost/data -o kept.png
grep -qF secret err.txt && fail "a password is repeated: $(cat err.txt)"

mkdir folder.png
run 2 'nowhere/graph.png' render negative.csv -o nowhere/graph.png
run 2 'folder.png' render negative.csv -o folder.png
[ -z "$(ls -A folder.png)" ] || fail "something was written into folder.png"
others=$(ls -A | grep -vE '^(log|co2|cu|xrd|bad-cells|input|pipe|dates|kept|before|folder)\.(png|svg|pdf)$|\.(csv|txt|db)$')
[ -z "$others" ] || fail "left behind: $others"

(failures=0; unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; run 2 'there is no display' show negative.csv; exit $failures)
failures=$((failures + $?))

run 0 '  Slope = 0.0041773' render "$data/mauna-loa-co2-monthly.csv" --fit linear --range 1990-01..1999-12 --results
run 0 '"Coeff(2)": ' render "$data/cu-foil-xafs.csv" --fit 'a*x+b' --start a=2 --label a --json -o fit.png
python3 -c 'import json; assert json.load(open("out.txt"))[0]["fit"] == "a*x+b"' || fail "the results are no JSON"
cp before.png kept.png
run 2 'polynomial of order 9: Not enough data!' render negative.csv --fit poly:9 -o kept.png
run 2 '--fit: "a*exp(": Formula, position 7' render negative.csv --fit 'a*exp(' -o kept.png
cmp -s kept.png before.png || fail "a fit that failed changed the picture"

run 0 'render' --help

"$program" show "$data/ecg-mitdb208-12s.csv" >out.txt 2>err.txt &
shown=$!
wait_for out.txt 'X: time_s, Y: ecg_mV (4320 values)' || fail "show says: $(cat out.txt err.txt)"
sleep 1
kill "$shown" 2>/dev/null || fail "show ended by itself: $(cat err.txt)"
wait "$shown" 2>/dev/null

printf 'a,b\n1,2\n2,3' >log.csv
"$program" show log.csv --follow 0.05 >out.txt 2>err.txt &
shown=$!
wait_for out.txt 'Y: b (1 value)' || fail "the unfinished line was read: $(cat out.txt)"
printf '0\n3,oops\n' >>log.csv
wait_for err.txt 'log.csv: line 4, column "b": "oops" is no number' || fail "the new line was not read: $(cat err.txt)"
kill "$shown" 2>/dev/null || fail "show --follow ended by itself: $(cat err.txt)"
wait "$shown" 2>/dev/null

[ $failures -eq 0 ] && echo "all commands behave"
exit $((failures > 0))
