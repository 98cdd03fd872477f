#!/usr/bin/env bash
# The build installed into a temporary prefix (cmake --install), then run
# from there as a user runs it: the installed Fiscora2003 opens a return on
# Qt's offscreen platform and starts the installed update program, which
# ends with it when it is ended by SIGTERM. Every setting and socket lies in
# the temporary folder.
#   install-test.sh BUILD_FOLDER RETCALC FIXTURE
set -uo pipefail
build=$1
retcalc=$2
fixture=$3
# How long the programs may take to start, under the sanitizers on a loaded machine.
patience=120

work=$(mktemp -d "${TMPDIR:-/tmp}/fiscora-install.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits until the command succeeds; false after the patience runs out.
wait_for() {
  local deadline=$((SECONDS + patience))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install: $(cat "$work/install.log")"
for file in Fiscora2003 QFUpdate libRet2003.so Ret2003FRA.res Kestrlby.TTF libFiscoraNetwork.so libFiscoraSound.so \
            libFiscoraPrintSystem.so libFiscoraPrinters.so libFiscoraHelpEngine.so libFiscoraMetafile.so Fiscora2003.version QFUpdate.version libRet2003.so.version \
            help/FiscoraP/index.html help/Fiscora2003.qhc help/Ret2003.qch share/applications/fiscora2003.desktop \
            share/icons/hicolor/scalable/apps/fiscora2003.svg; do
  [[ -e $prefix/$file ]] || fail "not installed: $file"
done
grep -qx "Exec=\"$prefix/Fiscora2003\" %f" "$prefix/share/applications/fiscora2003.desktop" ||
  fail "the desktop entry does not start $prefix/Fiscora2003: $(cat "$prefix/share/applications/fiscora2003.desktop")"

# A user of the installed program: own home, settings and runtime folder.
mkdir -p "$work/home" "$work/config" "$work/run" "$work/tmp"
chmod 700 "$work/run"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run TMPDIR=$work/tmp
unset XDG_DATA_HOME XDG_DOCUMENTS_DIR FISCORA_BIN_DIR
export QT_QPA_PLATFORM=offscreen
return_file=$HOME/Installed.S03
"$retcalc" --save "$return_file" "$fixture" >"$work/retcalc.log" 2>&1 || fail "retcalc: $(cat "$work/retcalc.log")"

hive=$XDG_CONFIG_HOME/Orvane/current-user.reg
# The last check lies ahead (1 January 2100): the update program starts
# without checking, so nothing is running when it is told to end.
mkdir -p "$XDG_CONFIG_HOME/Orvane"
printf '%s\n' '[Software\Orvane\Fiscora2003\Freshline]' '"LastUpdateCheck"=binary:00000000b0d5f140' >"$hive"
"$prefix/Fiscora2003" "$return_file" >"$work/main.log" 2>&1 &
main=$!
pids+=("$main")
# The return is open once the program lists it among its recent files.
opened() { grep -qF "\"1\"=sz:\"$return_file%00\"" "$hive" 2>/dev/null; }
wait_for opened || fail "the installed program did not open the return; it said: $(cat "$work/main.log")"

# The installed program starts the installed update program beside it.
updater_socket() { compgen -G "$XDG_RUNTIME_DIR/fiscora/TDlgUpdateProgress\$FEED.*" >/dev/null; }
wait_for updater_socket || fail "the installed program started no update program; it said: $(cat "$work/main.log")"
socket=$(compgen -G "$XDG_RUNTIME_DIR/fiscora/TDlgUpdateProgress\$FEED.*" | head -n 1)
updater=${socket##*.}
pids+=("$updater")
# Ended as a desktop's log-out ends it (SIGTERM), the program tells the
# update program it started to exit, as its File > Exit does.
kill "$main"
wait "$main" 2>/dev/null

# Gone, or ended and not yet reaped by whoever took it over.
gone() {
  local state
  state=$(awk '/^State:/ { print $2 }' "/proc/$updater/status" 2>/dev/null)
  [[ ! -e $socket && ( -z $state || $state == Z ) ]]
}
wait_for gone || fail "the update program $updater did not end with the main program"
echo "installed into $prefix, opened a return, and the update program ended with the program"
