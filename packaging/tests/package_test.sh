#!/usr/bin/env bash
# The Debian package as a user gets it.
#   package_test.sh build CPACKCONFIG DIR  builds the package into DIR
#   package_test.sh lintian DIR            lintian finds no error and no warning
#   package_test.sh calc DIR               unpacked: its files, slda --version, slda-setup and
#                                          slda-calc on a sample
#   package_test.sh desktop DIR            unpacked: the menu entry's command on a fresh
#                                          account under Xvfb creates the installation and
#                                          shows the main window, then quits through the menu
set -euo pipefail

readonly NAME=soldara95
# 3000 DM a month, class I, Nordrhein Westfalen: pays out 1914.16 after 441.50 wage tax.
readonly SAMPLE='{"record":{"m_dBrutto":3000,"m_cSteuerklasse":1,"m_nBundesland":10}}'

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() {
    command -v "$1" > /dev/null || fail "$1 is not installed (scripts/install-deps installs it)"
}

the_package() {
    local debs=("$1"/*.deb)
    [ -f "${debs[0]}" ] || fail "no package in $1"
    [ "${#debs[@]}" -eq 1 ] || fail "more than one package in $1"
    echo "${debs[0]}"
}

work=
remove_work() {
    [ -z "$work" ] || rm -rf "$work"
}

# A fresh directory with the package unpacked in $work/root.
unpack() {
    need dpkg
    work=$(mktemp -d "${TMPDIR:-/tmp}/slda-package-XXXXXX")
    trap remove_work EXIT
    dpkg -x "$(the_package "$1")" "$work/root"
}

build() {
    local config=$1 dir=$2
    need cpack
    need dpkg-shlibdeps
    need file
    rm -rf "$dir"
    cpack --config "$config" -G DEB -B "$dir" > "$dir.log" 2>&1 || {
        cat "$dir.log" >&2
        fail "cpack failed"
    }
    local deb depends
    deb=$(the_package "$dir")
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
    echo "Depends: $depends"
    # dpkg-shlibdeps found the libraries the programs link.
    for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libsqlite3-0 libstdc++6; do
        [[ "$depends" == *"$library ("* ]] || fail "Depends names no versioned $library"
    done
}

run_lintian() {
    need lintian
    lintian --fail-on error,warning --display-level ">=warning" "$(the_package "$1")"
}

# Each icon lies under the size it has.
check_icons() {
    need file
    local icons=("$work/root/usr/share/icons/hicolor/"*/apps/$NAME.png)
    [ -f "${icons[0]}" ] || fail "no icon in the hicolor theme"
    for icon in "${icons[@]}"; do
        local size
        size=$(basename "$(dirname "$(dirname "$icon")")")
        file "$icon" | grep -q "PNG image data, ${size/x/ x }," || fail "$icon is no $size PNG"
    done
    [ "${#icons[@]}" -ge 4 ] || fail "only ${#icons[@]} icon sizes"
}

calc() {
    unpack "$1"
    local usr=$work/root/usr
    for file in bin/slda bin/slda-calc bin/slda-setup share/applications/$NAME.desktop \
        share/man/man1/slda.1.gz share/man/man1/slda-calc.1.gz share/man/man1/slda-setup.1.gz \
        share/doc/$NAME/copyright share/$NAME/help/SLDA_index.html; do
        [ -f "$usr/$file" ] || fail "the package holds no $file"
    done
    check_icons
    env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/slda" --version | grep -q "^slda (Soldara '95) " ||
        fail "the unpacked slda gives no version"

    "$usr/bin/slda-setup" --config "$work/config" "$work/inst" > /dev/null
    # The installation received the package's help files and links the package's program.
    cmp "$usr/share/$NAME/help/SLDA_index.html" "$work/inst/Prog/SLDA_index.html"
    [ "$(readlink "$work/inst/Prog/slda")" = "$usr/bin/slda" ] ||
        fail "Prog/slda does not link the unpacked program"

    local result
    result=$(echo "$SAMPLE" | "$usr/bin/slda-calc" --data "$work/inst")
    for expected in '"code": *0[,}]' '"m_dLohnsteuer": *441\.50?[,}]' \
        '"m_dAuszahlung": *1914\.16[,}]'; do
        grep -Eq "$expected" <<< "$result" || fail "the result has no $expected: $result"
    done
    echo "slda-calc from the package: $(grep -Eo '"m_dAuszahlung": *[0-9.]+' <<< "$result")"
}

# Waits up to 60 s for a visible window whose name matches pattern; prints its id.
window() {
    local pattern=$1
    for _ in $(seq 300); do
        local found
        found=$(xdotool search --onlyvisible --name "$pattern" 2> /dev/null | head -n 1) || true
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        kill -0 "$slda" 2> /dev/null || fail "slda ended before the window \"$pattern\" came up"
        sleep 0.2
    done
    fail "no window \"$pattern\" within 60 s"
}

# Presses keys in the window named pattern until it is gone. The id is looked up afresh each
# time: Qt may replace a window's X window while the window comes up.
press_until_gone() {
    local pattern=$1
    shift
    for _ in $(seq 25); do
        local found
        found=$(xdotool search --onlyvisible --name "$pattern" 2> /dev/null | head -n 1) || true
        [ -n "$found" ] || return 0
        xdotool key --window "$found" "$@" 2> /dev/null || true
        sleep 0.4
    done
    fail "the window \"$pattern\" did not close"
}

# Waits up to $1 seconds for slda to end; its exit status in $status.
ended() {
    for _ in $(seq $(($1 * 5))); do
        if ! kill -0 "$slda" 2> /dev/null; then
            status=0
            wait "$slda" || status=$?
            return 0
        fi
        sleep 0.2
    done
    return 1
}

xvfb=
slda=
stop_all() {
    local status=$?
    [ -z "$slda" ] || kill "$slda" 2> /dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2> /dev/null || true
    if [ "$status" -ne 0 ] && [ -f "$work/slda.log" ]; then
        sed 's/^/slda: /' "$work/slda.log" >&2
    fi
    remove_work
}

desktop() {
    need Xvfb
    need xdotool
    unpack "$1"
    trap stop_all EXIT
    local entry=$work/root/usr/share/applications/$NAME.desktop
    local command
    command=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ *%[fFuUdDnNickvm]//g')
    [ -n "$command" ] || fail "the desktop entry has no Exec line"

    # Xvfb picks a free display itself and names it on the descriptor given.
    Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
    xvfb=$!
    for _ in $(seq 50); do
        [ ! -s "$work/display" ] || break
        sleep 0.2
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"

    # A fresh account: nothing but a home directory, started where a menu starts programs.
    # Only a sanitizer build's options come along.
    local home=$work/home
    mkdir "$home"
    local environment=(HOME="$home" PATH="$work/root/usr/bin:/usr/bin:/bin" DISPLAY="$DISPLAY"
        LANG=C.UTF-8)
    for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
        [ -z "${!name:-}" ] || environment+=("$name=${!name}")
    done
    (cd "$home" && exec env -i "${environment[@]}" $command > "$work/slda.log" 2>&1) &
    slda=$!

    local frame dialog
    frame=$(window "^Soldara '95")
    dialog=$(window "^Voreinstellungen$")
    echo "main window $frame and the first start's preferences $dialog came up on $DISPLAY"

    local inst=$home/.local/share/$NAME
    for file in "$home/.config/$NAME/SLDA.INI" "$home/.config/$NAME/WIN.INI" \
        "$inst/Prog/qz_land.btw" "$inst/Prog/SLDA_index.html" "$inst/Daten/dor_pers.btw" \
        "$inst/QZDaten/qz_pers.btw"; do
        [ -f "$file" ] || fail "the first start made no ${file#"$home"/}"
    done
    grep -q "^Prog=$inst/Prog/" "$home/.config/$NAME/SLDA.INI" ||
        fail "SLDA.INI names another program directory"

    # The preferences are cancelled, then Datei > Beenden (again after Escape should a key have
    # gone astray while the window was busy).
    press_until_gone "^Voreinstellungen$" Escape
    local status
    for attempt in 1 2 3; do
        frame=$(window "^Soldara '95")
        xdotool windowfocus --sync "$frame" 2> /dev/null || true
        xdotool key --delay 400 alt+d b 2> /dev/null || true
        ! ended 10 || break
        [ "$attempt" -lt 3 ] || fail "slda did not end through Datei > Beenden"
        xdotool key --delay 200 Escape Escape 2> /dev/null || true
    done
    slda=
    [ "$status" -eq 0 ] || fail "slda ended with status $status"
    echo "slda ended through Datei > Beenden with status 0"
}

case ${1:-} in
build) build "$2" "$3" ;;
lintian) run_lintian "$2" ;;
calc) calc "$2" ;;
desktop) desktop "$2" ;;
*) fail "usage: $0 build CPACKCONFIG DIR | lintian DIR | calc DIR | desktop DIR" ;;
esac
