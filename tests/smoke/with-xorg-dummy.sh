#!/usr/bin/env bash
# with-xorg-dummy.sh CMD...
# Starts Xorg with the dummy video driver (modes 1024x768, 800x600, 640x480) on
# a free display, runs CMD with DISPLAY set to it, stops Xorg and exits with
# CMD's status. Exits 77 (skipped) when Xorg is missing or cannot start here.
set -u

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
xorg="$(command -v Xorg || true)"
if [ -z "$xorg" ]; then
    echo "Xorg not found; skipped" >&2
    exit 77
fi

# A display number with neither a lock file nor a socket.
display=""
for n in $(seq 20 99); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=$n
        break
    fi
done
if [ -z "$display" ]; then
    echo "no free X display number; skipped" >&2
    exit 77
fi

work="$(mktemp -d)"
mkdir -p "$work/configdir" "$work/runtime"
chmod 700 "$work/runtime"
log="$work/Xorg.log"
xorg_pid=""

stop_xorg() {
    if [ -n "$xorg_pid" ] && kill -0 "$xorg_pid" 2>/dev/null; then
        kill "$xorg_pid" 2>/dev/null
        wait "$xorg_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap stop_xorg EXIT

# -configdir points at an empty folder so that no xorg.conf.d snippet of the
# machine applies; -noreset keeps the server up between clients.
"$xorg" ":$display" -noreset -nolisten tcp -config "$here/xorg-dummy.conf" \
    -configdir "$work/configdir" -logfile "$log" >"$work/Xorg.out" 2>&1 &
xorg_pid=$!

# Wait (at most about 10 s) until the server answers.
ready=""
for _ in $(seq 1 100); do
    if ! kill -0 "$xorg_pid" 2>/dev/null; then
        break
    fi
    if [ -S "/tmp/.X11-unix/X$display" ] &&
        { ! command -v xdpyinfo >/dev/null || xdpyinfo -display ":$display" >/dev/null 2>&1; }; then
        ready=1
        break
    fi
    sleep 0.1
done
if [ -z "$ready" ]; then
    echo "Xorg did not start on :$display; skipped. Its output:" >&2
    cat "$work/Xorg.out" >&2
    [ -f "$log" ] && grep -E '\(EE\)' "$log" >&2
    exit 77
fi

DISPLAY=":$display" XDG_RUNTIME_DIR="$work/runtime" "$@"
status=$?
exit $status
