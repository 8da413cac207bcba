# Clean Debian systems for the checks that must not run on this machine's own, sourced by the
# scripts that use them:
#   chroot_tarball SUITE VARIANT   prints the path of a tarball of a Debian SUITE (bookworm,
#                                  trixie; forky, the next release, or sid, unstable) made by
#                                  debootstrap --variant=VARIANT (minbase, buildd) from the
#                                  Debian mirror this machine's apt is configured with, with a
#                                  release's updates and security updates (forky and sid have
#                                  none of their own; a mirror's copy of them may be older than
#                                  their Release's Valid-Until, which apt there is told to
#                                  allow for Debian's mirror alone); made once and kept in
#                                  $VINDREL_CACHE_DIR (~/.cache/vindrel)
#   in_root ROOT COMMAND...        runs COMMAND as root in the unpacked system ROOT, in mount and
#                                  process namespaces of its own, so that nothing it mounts or
#                                  starts outlives it; with VINDREL_APT_ARCHIVES, a folder that
#                                  keeps the packages apt downloads there
#   debian_number[SUITE]           the release number of each suite (12, 13; 14 for forky and
#                                  for sid, which becomes it), which the packages' versions carry
# Needs root (debootstrap, chroot, unshare).

declare -A debian_number=([bookworm]=12 [trixie]=13 [forky]=14 [sid]=14)
# The suites that are a release: they have updates and security updates, and a current mirror.
declare -A debian_released=([bookworm]=1 [trixie]=1)
vindrel_cache=${VINDREL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vindrel}

# The first Debian mirror (or, with "security", Debian's security mirror) this machine's apt
# is configured with, in deb822 sources or the one-line format.
debian_mirror() {
    local archive=${1:-debian} mirror
    mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
        sed -n "s|^URIs:[[:space:]]*\([^[:space:]]*/$archive\)/*[[:space:]]*\$|\1|p" | head -1)
    [ -n "$mirror" ] || mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        sed -n "s|^deb[[:space:]]\+\(http[^[:space:]]*/$archive\)/*[[:space:]].*|\1|p" | head -1)
    [ -n "$mirror" ] || { echo "no $archive mirror is configured for apt" >&2; return 1; }
    echo "$mirror"
}

chroot_tarball() {
    local suite=$1 variant=$2 arch tarball mirror security tree script
    arch=$(dpkg --print-architecture)
    tarball=$vindrel_cache/$suite-$variant-$arch.tar
    if [ ! -f "$tarball" ]; then
        mirror=$(debian_mirror debian) || return 1
        security=$(debian_mirror debian-security 2>/dev/null || echo "${mirror%/debian}/debian-security")
        echo "Making a clean Debian $suite ($variant) from $mirror into $tarball (once)" >&2
        mkdir -p "$vindrel_cache"
        tree=$(mktemp -d "$vindrel_cache/chroot.XXXXXX")
        chmod 755 "$tree"
        # This machine's debootstrap may be older than the suite, which sid's script then makes.
        script=/usr/share/debootstrap/scripts/$suite
        [ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid
        if ! debootstrap --variant="$variant" "$suite" "$tree" "$mirror" "$script" >"$vindrel_cache/debootstrap-$suite-$variant.log" 2>&1; then
            tail -n 20 "$vindrel_cache/debootstrap-$suite-$variant.log" >&2
            rm -rf "$tree"
            return 1
        fi
        rm -f "$tree/etc/apt/sources.list"
        if [ -n "${debian_released[$suite]:-}" ]; then
            cat >"$tree/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
        else
            cat >"$tree/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
Check-Valid-Until: no
EOF
        fi
        cp /etc/resolv.conf "$tree/etc/resolv.conf" 2>/dev/null || true
        if ! in_root "$tree" sh -c 'apt-get update && apt-get -y upgrade && apt-get clean' \
            >>"$vindrel_cache/debootstrap-$suite-$variant.log" 2>&1; then
            tail -n 20 "$vindrel_cache/debootstrap-$suite-$variant.log" >&2
            rm -rf "$tree"
            return 1
        fi
        rm -rf "$tree"/var/lib/apt/lists/*
        tar -C "$tree" -cf "$tarball.new" .
        mv "$tarball.new" "$tarball"
        rm -rf "$tree"
    fi
    echo "$tarball"
}

# The application's id, which names the desktop file a .deb carries: app_id_of DEB.
app_id_of() {
    dpkg-deb -c "$1" | grep -o '[^/]*\.desktop$' | sed 's/\.desktop$//'
}

in_root() {
    unshare --mount --pid --fork bash -c '
        root=$1; shift
        mount --rbind /dev "$root/dev"
        mount --make-rslave "$root/dev"
        mount -t proc proc "$root/proc"
        mount -t sysfs sysfs "$root/sys" 2>/dev/null || mount --rbind /sys "$root/sys"
        mount -t tmpfs tmpfs "$root/dev/shm"
        [ -z "${VINDREL_APT_ARCHIVES:-}" ] || mount --bind "$VINDREL_APT_ARCHIVES" "$root/var/cache/apt/archives"
        exec chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive ${VINDREL_ROOT_ENV:-} "$@"
    ' in_root "$@"
}
