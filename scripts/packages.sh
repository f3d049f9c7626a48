# Sourced by ./scripts/run and ./scripts/test: the Debian packages each needs,
# and how missing ones are installed.

# Building and running the program.
build_packages=(
  cmake g++ make libboost-dev
  qt6-base-dev libgl-dev libcups2-dev
  fonts-dejavu-core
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
)

# Installed without what they recommend: Orca's recommends are braille display
# drivers, and the tests need only its speech log; the cross compilers', qemu's
# and Wine's would add hundreds of megabytes that console test programs never
# use.
without_recommends=(orca g++-aarch64-linux-gnu qemu-user g++-mingw-w64-x86-64-posix wine64)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs those of the named packages that are missing. Packages that bring a
# system service (the print scheduler) must not start it: the tests run a
# private one, and the machine's own stays as the user set it up. A
# policy-rc.d that refuses every start is put in place for the install,
# unless the machine already has one of its own.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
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
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  if ((${#plain[@]})); then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${plain[@]}"
  fi
  if ((${#lean[@]})); then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${lean[@]}"
  fi
  if [ -n "$placed" ]; then
    as_root rm -f "$policy"
    trap - EXIT
  fi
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
