#!/usr/bin/env bash
# Checks the Debian package as a club's laptop gets it. In a fresh minimal
# Debian 12 root it builds the package from a clone of the committed work
# (./scripts/package.sh) and runs Lintian on it; in a second fresh root, with
# nothing of the build in it, it installs the package with apt, checks
# --version, --help, the man page, a --demo start (the sample event seeded, the
# main menu shown, a clean end on SIGTERM) and a start on ~/heatboard ended by
# SIGINT, then removes and purges the package and checks that every path it
# installed is gone, while the user's data folders stay.
#
# Run it as root from the checkout (debootstrap, chroot and mount need root):
#   sudo FRESH=/tmp/fresh-pkg ./scripts/check-package.sh
# The first run makes a minimal root with debootstrap (a minute or so) and
# keeps it in $FRESH/pristine.tar for later runs. Exits 0 when every check
# passed; the log of each root's commands is in $FRESH. JOBS=N limits the build
# to N jobs at once.
set -u
FRESH=${FRESH:-/tmp/fresh-debian-package}
src=$(git rev-parse --show-toplevel 2>/dev/null) || { echo "run this from the project's checkout"; exit 2; }
[[ $(id -u) -eq 0 ]] || { echo "needs root (debootstrap, chroot, mount)"; exit 2; }
mkdir -p "$FRESH"

if [[ ! -f $FRESH/pristine.tar ]]; then
  command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap >/dev/null 2>&1 \
    || { echo "could not install debootstrap"; exit 2; }
  mirror=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null)
  [[ -n $mirror ]] || mirror=$(awk '/^deb /{print $2; exit}' /etc/apt/sources.list 2>/dev/null)
  [[ -n $mirror ]] || { echo "no Debian mirror in this machine's apt sources"; exit 2; }
  rm -rf "$FRESH/pristine"
  echo "making a minimal Debian 12 root (log: $FRESH/debootstrap.log)"
  debootstrap --variant=minbase bookworm "$FRESH/pristine" "$mirror" >"$FRESH/debootstrap.log" 2>&1 \
    || { echo "debootstrap failed, see $FRESH/debootstrap.log"; exit 2; }
  tar -C "$FRESH/pristine" -cf "$FRESH/pristine.tar" . && rm -rf "$FRESH/pristine"
fi

roots=()
unmount() { for m in dev/pts dev proc sys; do umount -l "$1/$m" 2>/dev/null; done; }
cleanup() { for r in "${roots[@]}"; do unmount "$r"; done; }
trap cleanup EXIT
fresh_root() {
  local root=$FRESH/$1
  unmount "$root"; rm -rf "$root"; mkdir -p "$root"
  tar -C "$root" -xf "$FRESH/pristine.tar"
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null
  mount -t proc proc "$root/proc"; mount --rbind /dev "$root/dev"; mount -t sysfs sys "$root/sys"
  roots+=("$root")
}
in_root() { # ROOT SCRIPT: runs SCRIPT with bash in ROOT, with a clean environment
  chroot "$1" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin /bin/bash -c "$2"
}

failures=0
check() { # WHAT COMMAND...: one line per check, PASS or FAIL
  local what=$1; shift
  if "$@"; then echo "PASS $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

# ---- 1. Build the package in a fresh root, as a volunteer would.
echo "== building the package in a fresh Debian 12 root (log: $FRESH/build.log)"
fresh_root build
git clone -q "$src" "$FRESH/build/src"
in_root "$FRESH/build" "cd /src && ./scripts/install-deps.sh && JOBS=${JOBS:-$(nproc)} ./scripts/package.sh" >"$FRESH/build.log" 2>&1
deb=$(ls "$FRESH"/build/src/build-package/heatboard_*.deb 2>/dev/null | head -1)
check "scripts/package.sh makes heatboard_<version>_<arch>.deb ($(basename "${deb:-none}"))" test -n "$deb"
if [[ -z $deb ]]; then
  tail -20 "$FRESH/build.log"
  echo "$failures check(s) failed"; exit 1
fi
cp "$deb" "$FRESH/"
deb=$FRESH/$(basename "$deb")

in_root "$FRESH/build" "lintian --no-tag-display-limit /src/build-package/$(basename "$deb")" \
  >"$FRESH/lintian.log" 2>&1
echo "Lintian: $(grep -c '^E:' "$FRESH/lintian.log") errors, $(grep -c '^W:' "$FRESH/lintian.log") warnings"
grep -E '^(E|W):' "$FRESH/lintian.log"
check "Lintian reports no errors" bash -c "! grep -q '^E:' '$FRESH/lintian.log'"
unmount "$FRESH/build"; rm -rf "$FRESH/build"

# ---- 2. Install it in another fresh root, with nothing of the build in it.
echo "== installing the package in a fresh Debian 12 root (log: $FRESH/install.log)"
fresh_root install
cp "$deb" "$FRESH/install/tmp/"
name=$(basename "$deb")
in_root "$FRESH/install" "export DEBIAN_FRONTEND=noninteractive; apt-get update -qq \
  && apt-get install -y -qq man-db && apt install -y ./tmp/$name" >"$FRESH/install.log" 2>&1
check "apt install ./$name" in_root "$FRESH/install" 'dpkg-query -W -f="\${Status}" heatboard | grep -q "install ok installed"'

in_root "$FRESH/install" 'touch /tmp/installed.stamp'
version=$(dpkg-deb -f "$deb" Version); version=${version%-*}
check "heatboard --version says Heatboard $version" \
  in_root "$FRESH/install" "heatboard --version | grep -q '^Heatboard $version '"
check "heatboard --help gives the usage" in_root "$FRESH/install" 'heatboard --help | grep -q "^Usage: heatboard \[options\]"'
check "man -w heatboard finds the page" in_root "$FRESH/install" 'man -w heatboard | grep -q "^/usr/share/man/man1/heatboard.1.gz$"'
check "man heatboard renders" in_root "$FRESH/install" 'MANWIDTH=80 man heatboard 2>&1 | grep -q "^EXIT STATUS"'

# A start under the offscreen platform until its main menu shows (the manual is
# written just after it), then a signal; the exit code and the lock afterwards.
start_and_signal() { # ROOTDIR ARGS SIGNAL
  in_root "$FRESH/install" "
    export QT_QPA_PLATFORM=offscreen
    heatboard $2 >/tmp/out.txt 2>&1 & pid=\$!
    for i in \$(seq 600); do [ -f $1/Docs/Heatboard_Manual.pdf ] && break; sleep 0.1; done
    [ -f $1/data/system/heatboard.lock ] || { echo 'no lock: the program did not start'; cat /tmp/out.txt; exit 1; }
    [ -f $1/Docs/Heatboard_Manual.pdf ] || { echo 'the main menu did not show'; cat /tmp/out.txt; exit 1; }
    kill -$3 \$pid; wait \$pid; rc=\$?
    [ \$rc -eq 0 ] || { echo \"exit code \$rc\"; cat /tmp/out.txt; exit 1; }
    [ ! -e $1/data/system/heatboard.lock ] || { echo 'the lock is still there'; exit 1; }
  "
}
check "heatboard --demo seeds its folder, shows the main menu and ends on SIGTERM with exit 0" \
  start_and_signal /root/.cache/heatboard-demo --demo TERM
check "the demo's sample registry is in place" in_root "$FRESH/install" 'test -s /root/.cache/heatboard-demo/data/system/patrol_info.dat'
check "heatboard on ~/heatboard shows the main menu and ends on SIGINT with exit 0" \
  start_and_signal /root/heatboard "" INT
check "the program wrote nothing under /usr (the manual went to the data folders)" \
  in_root "$FRESH/install" 'test -z "$(find /usr -newer /tmp/installed.stamp -print -quit)" && test -s /root/heatboard/Docs/Heatboard_Manual.pdf'

# ---- 3. Remove and purge: every path the package installed is gone (a
# folder another package also owns stays), the user's data stays.
in_root "$FRESH/install" 'dpkg -L heatboard' >"$FRESH/installed-paths.txt"
echo "the package installed $(wc -l <"$FRESH/installed-paths.txt") paths"
in_root "$FRESH/install" 'export DEBIAN_FRONTEND=noninteractive; apt-get remove -y -qq heatboard && apt-get purge -y -qq heatboard' \
  >>"$FRESH/install.log" 2>&1
check "apt remove and purge leave no trace in dpkg" \
  in_root "$FRESH/install" '! dpkg-query -W heatboard >/dev/null 2>&1'
left=$(in_root "$FRESH/install" '
  while read -r p; do
    [ -e "$p" ] || [ -L "$p" ] || continue
    [ -d "$p" ] && [ ! -L "$p" ] && dpkg -S "$p" >/dev/null 2>&1 && continue
    echo "$p"
  done' <"$FRESH/installed-paths.txt")
[[ -n $left ]] && echo "left behind:" && echo "$left"
check "every path of dpkg -L heatboard is gone" test -z "$left"
check "the user's ~/heatboard and the demo folder stay" \
  in_root "$FRESH/install" 'test -s /root/heatboard/data/system/setup.ini && test -d /root/.cache/heatboard-demo/data'

unmount "$FRESH/install"
if [[ $failures -eq 0 ]]; then echo "all checks passed"; else echo "$failures check(s) failed"; fi
[[ $failures -eq 0 ]]
