# Sourced by ./scripts/run and ./scripts/test: the Debian packages each needs,
# and how missing ones are installed.

# Building and running the program, and building its browser page, which
# the package carries.
build_packages=(
  cmake g++ make libboost-dev nlohmann-json3-dev
  qt6-base-dev libgl-dev libcups2-dev
  fonts-dejavu-core
  emscripten
)

# Everything the tests, the checks and the benchmarks need on top.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  xvfb openbox xdotool imagemagick x11-utils python3
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
  desktop-file-utils dpkg-dev file locales
  lintian appstream librsvg2-bin man-db shared-mime-info libxml2-utils
  at-spi2-core python3-pyatspi dbus-x11
  orca
  g++-aarch64-linux-gnu qemu-user g++-mingw-w64-x86-64-posix wine64
  nodejs npm chromium
)

# Installed without what they recommend: Orca's recommends are braille display
# drivers, and the tests need only its speech log; the cross compilers', qemu's
# and Wine's would add hundreds of megabytes that console test programs never
# use, and emscripten's (numpy, d3) serve tools of its that the build never runs.
without_recommends=(orca g++-aarch64-linux-gnu qemu-user g++-mingw-w64-x86-64-posix wine64 emscripten)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# How long the set-up waits for another package manager to let go of its
# locks before it gives up: after boot, unattended upgrades hold them for
# minutes.
package_lock_wait=${OTCALC_APT_LOCK_WAIT:-300}

# apt-get update locks the package lists alone; an install locks apt's front
# end, dpkg's database and the download cache. apt's own DPkg::Lock::Timeout
# waits for the front end only.
lists_locks=(/var/lib/apt/lists/lock)
install_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/cache/apt/archives/lock)

# Names the first of the named lock files that a process holds, and that
# process, as "LOCK, held by process PID (COMMAND)"; prints nothing while all
# are free. apt and dpkg take their locks with fcntl, which flock cannot see;
# lslocks reads the kernel's own list.
lock_holder() {
  as_root lslocks --noheadings --raw --output PATH,PID,COMMAND 2>/dev/null |
    awk -v locks="$*" 'BEGIN { for (i = split(locks, l, " "); i > 0; i--) named[l[i]] = 1 }
      $1 in named { printf "%s, held by process %s (%s)\n", $1, $2, $3; exit }'
}

# Waits until no other process holds the named locks, or until
# lock_deadline (on the shell's SECONDS clock) has passed; says once for each
# lock that it waits, and names the lock when it gives up.
wait_for_locks() {
  local holder told=""
  while holder=$(lock_holder "$@") && [ -n "$holder" ]; do
    if ((SECONDS >= lock_deadline)); then
      echo "Gave up waiting after ${package_lock_wait} s for $holder." \
        "Run this again once that package manager has finished." >&2
      return 1
    fi
    if [ "${holder%%,*}" != "$told" ]; then
      echo "Waiting up to $((lock_deadline - SECONDS)) s for $holder..."
      told=${holder%%,*}
    fi
    sleep 1
  done
}

# apt-get with the given arguments, once the locks its command takes are free.
# A lock taken again in the moment between is waited for by apt itself, for
# the time that is left.
apt_get() {
  local locks=("${install_locks[@]}")
  [ "$1" = update ] && locks=("${lists_locks[@]}")
  wait_for_locks "${locks[@]}" || return 1
  local left=$((lock_deadline - SECONDS))
  ((left > 0)) || left=0
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$left" "$@" && return 0
  local status=$? holder
  holder=$(lock_holder "${locks[@]}")
  if [ -n "$holder" ]; then
    echo "apt-get $1 could not take $holder." >&2
  else
    echo "apt-get $1 failed with exit code $status; its messages above say why." >&2
  fi
  return 1
}

# Installs those of the named packages that are missing. Packages that bring a
# system service (the print scheduler) must not start it: the tests run a
# private one, and the machine's own stays as the user set it up. A
# policy-rc.d that refuses every start is put in place for the install,
# unless the machine already has one of its own.
install_missing() {
  local missing=() p provided
  # A package counts as there when an installed one provides it, as a nodejs
  # from outside Debian provides npm and conflicts with Debian's.
  provided=$(dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' 2>/dev/null |
    sed -n 's/^ii *|//p' | tr ',' '\n' | sed 's/(.*//; s/ //g')
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      grep -qx -- "$p" <<<"$provided" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  local policy=/usr/sbin/policy-rc.d placed=""
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | as_root tee "$policy" >/dev/null
    as_root chmod 755 "$policy"
    placed=yes
    trap 'as_root rm -f /usr/sbin/policy-rc.d' EXIT
  fi
  local plain=() lean=()
  for p in "${missing[@]}"; do
    if [[ " ${without_recommends[*]} " == *" $p "* ]]; then lean+=("$p"); else plain+=("$p"); fi
  done
  # One time limit for all the waits together.
  local lock_deadline=$((SECONDS + package_lock_wait)) status=0
  apt_get update -qq &&
    { ((${#plain[@]} == 0)) || apt_get install -y -qq "${plain[@]}"; } &&
    { ((${#lean[@]} == 0)) || apt_get install -y -qq --no-install-recommends "${lean[@]}"; } ||
    status=1
  if [ -n "$placed" ]; then
    as_root rm -f "$policy"
    trap - EXIT
  fi
  return "$status"
}

# The tests run under the locales of users whose decimal symbol is a comma;
# the C library follows a locale only once it is generated.
generate_locales() {
  local generate=() l
  for l in "$@"; do
    locale -a 2>/dev/null | grep -qx "${l%%.*}.utf8" || generate+=("$l")
  done
  ((${#generate[@]})) || return 0
  echo "Generating locales: ${generate[*]}"
  for l in "${generate[@]}"; do
    as_root sed -i "s/^# *\\(${l} UTF-8\\)/\\1/" /etc/locale.gen
    grep -q "^${l} UTF-8" /etc/locale.gen || echo "${l} UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  done
  as_root locale-gen
}
