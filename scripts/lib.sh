# Shared by the scripts: installs missing Debian packages and configures the build.
# shellcheck shell=bash

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# A script that stops says which step stopped it and why: fail says it in words; where a command fails under set -e,
# the script names it as it ends, with its status and its line, in a function too. (A command failing inside a
# command substitution that the script goes on from is noted in that subshell only.)
failure_told=""
last_failure=""
fail() {
    echo "FAILED: $*" >&2
    failure_told=yes
    exit 1
}
note_failure() {
    last_failure="\"${1%%$'\n'*}\" exited with $2 (line $3 of ${4##*/})"
}
set -o errtrace
trap 'note_failure "$BASH_COMMAND" "$?" "$LINENO" "${BASH_SOURCE[0]}"' ERR

# What a script leaves to undo, however it ends (a display to stop, a scratch folder to remove): one list, which the
# one exit trap runs, the last added first. at_exit COMMAND adds a command line to it.
exit_commands=()
at_exit() {
    exit_commands+=("$1")
}
on_exit() {
    local status=$? i
    if [ "$status" -ne 0 ] && [ -z "$failure_told" ]; then
        echo "FAILED: ${last_failure:-the script ended with status $status}" >&2
    fi
    for ((i = ${#exit_commands[@]} - 1; i >= 0; i--)); do
        eval "${exit_commands[i]}" || true
    done
}
trap on_exit EXIT
# at_exit_of_subshell COMMAND: in a ( subshell ), which starts without the script's exit trap, a list of its own that
# holds COMMAND, and the same report of a failure as it ends.
at_exit_of_subshell() {
    exit_commands=("$1")
    trap on_exit EXIT
}

# quietly WHAT COMMAND [ARGS...]: runs a step with its output kept aside, and shows it only where the step fails,
# saying which step it was and its status, as fail does.
quietly() {
    local what="$1" output status=0
    shift
    output="$(mktemp)"
    "$@" </dev/null >"$output" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        sed 's/^/    /' "$output" >&2
        rm -f "$output"
        fail "$what: \"$*\" exited with $status"
    fi
    rm -f "$output"
}

# Packages the program needs to build and show its window with its fonts.
run_packages=(cmake g++ make qt6-base-dev libqt6svg6 fonts-arphic-uming fonts-arphic-ukai)
# And the tests, benchmarks and fuzzers on top.
test_packages=("${run_packages[@]}" libgtest-dev libbenchmark-dev libicu-dev clang libclang-rt-14-dev libx11-dev xvfb xauth xdotool
    fonts-noto-cjk fonts-wqy-zenhei dbus-bin dbus-daemon at-spi2-core python3-pyatspi)
# And what bench/engine counts instructions with.
benchmark_packages=("${test_packages[@]}" valgrind)
# The Windows program, cross-built, and its tests under Wine.
windows_packages=(cmake make g++-mingw-w64-x86-64-posix)
# The Chinese faces the Windows window falls back to under Wine, each of which its tests measure.
windows_test_packages=("${windows_packages[@]}" googletest wine wine64 fonts-wine xvfb xauth fonts-arphic-uming
    fonts-arphic-ukai fonts-noto-cjk fonts-wqy-zenhei)
# The packages for Linux and Windows, and the tools that check them.
package_packages=("${run_packages[@]}" "${windows_packages[@]}" dpkg-dev file nsis zip)
package_test_packages=("${package_packages[@]}" lintian devscripts desktop-file-utils appstream unzip wine wine64 xvfb xauth
    imagemagick xdotool at-spi2-core dbus python3-pyatspi)
# And what builds a program against the calendar library's packages: a compiler, CMake and pkg-config.
library_test_packages=(cmake g++ pkgconf)

install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "These packages are missing and neither root nor sudo is at hand: ${missing[*]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing ${missing[*]}"
    apt_get_waiting "${sudo[@]}" apt-get update -qq
    apt_get_waiting "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# apt_get_waiting [sudo] apt-get ARGS...: runs apt-get, waiting for another package manager to finish first, as a
# fresh machine's unattended upgrades often run at boot. dpkg's own lock is waited for by apt (DPkg::Lock::Timeout);
# the package lists' and the archives' locks are not, so a run refused for a lock held elsewhere is tried again once
# the holder is gone, for up to an hour in all.
apt_get_waiting() {
    local errors status
    errors="$(mktemp)"
    for _ in $(seq 720); do
        status=0
        "$@" -o DPkg::Lock::Timeout=3600 2>"$errors" || status=$?
        if [ "$status" -eq 0 ] || ! grep -q 'Could not get lock' "$errors"; then
            cat "$errors" >&2
            rm -f "$errors"
            return "$status"
        fi
        sleep 5
    done
    cat "$errors" >&2
    echo "Another package manager held its lock for an hour; gave up" >&2
    rm -f "$errors"
    return 1
}

# Wine converts between Windows' texts and the Unix side in the encoding of the caller's locale: under LANG=C the
# Chinese file names the installer writes (the Start-menu entry 岚舟阴阳历转换.lnk) are not the names the checks look
# for, and a Chinese argument (a font replacement named 宋体) reaches Windows garbled. Whatever runs Wine with such
# texts runs in a UTF-8 locale whatever the caller's; C.UTF-8 is part of every Debian libc.
use_utf8_locale() {
    export LC_ALL=C.UTF-8
    unset LANGUAGE
}

# start_virtual_display [SCREEN]: starts Xvfb on a free display (SCREEN like 1024x768x24), exports DISPLAY and
# sets xvfb_pid, which the caller stops.
start_virtual_display() {
    local display_file
    display_file="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    # Xvfb writes its display's number once it accepts clients; a cold or loaded machine may take many seconds.
    for _ in $(seq 1200); do
        [ -s "$display_file" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$display_file" ]; then
        rm -f "$display_file"
        echo "Xvfb started no display" >&2
        return 1
    fi
    DISPLAY=":$(cat "$display_file")"
    export DISPLAY
    rm -f "$display_file"
}

# Wine's server for WINEPREFIX: every Windows process of the prefix talks to it. A process that starts while the
# server before is still going down (told to stop, or ending on its own a few seconds after its last process) can
# end at once without a word, so each start waits for the server before to be gone.

# wine_server_gone WHEN: waits until no server runs for WINEPREFIX, ten minutes at most (room for a loaded machine);
# a server still up then is a failure, said with WHEN, what was done last.
wine_server_gone() {
    local status=0
    timeout 600 wineserver -w </dev/null >/dev/null 2>&1 || status=$?
    [ "$status" -ne 124 ] || fail "the Wine server of $WINEPREFIX still runs ten minutes after $1"
}

# stop_wine_server: ends every Windows process of WINEPREFIX and its server, and waits for it to be gone.
stop_wine_server() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wine_server_gone "it was told to stop"
}

# start_wine_server: starts WINEPREFIX's server once any left from before is gone, kept running until
# stop_wine_server and holding none of the caller's pipes, and sees that a Windows program starts in it.
start_wine_server() {
    stop_wine_server
    quietly "the Wine server of $WINEPREFIX cannot start" wineserver -p
    quietly "no Windows program starts in $WINEPREFIX" wine cmd /c exit
}

# configure_windows BUILD_DIR [cmake options...]: the cross-build with Debian's mingw-w64.
configure_windows() {
    local build_dir="$1"
    shift
    cmake -S "$root_dir" -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$root_dir/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release "$@"
}

# configure BUILD_DIR [cmake options...]
configure() {
    local build_dir="$1"
    shift
    cmake -S "$root_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# project_version BUILD_DIR: the project's version (CMakeLists.txt's project()) as CMake configured that build with
# it, the one version the packages' names, the installer and the program's resources are made from.
project_version() {
    local version
    version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt" 2>/dev/null)"
    if [ -z "$version" ]; then
        echo "$1 is no configured build of the project: it gives no version" >&2
        return 1
    fi
    echo "$version"
}

jobs="$(nproc 2>/dev/null || echo 2)"
