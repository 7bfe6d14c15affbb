#!/bin/sh
# The privileged step of an update, run as root through pkexec: installs the one package it is
# given, and only when it is this program's own package for this machine and newer than the
# installed one. It checks a copy in a folder only root can write, so the file cannot change
# between the check and the installation. An update never removes other packages.
# Exit codes (126 and 127 are pkexec's own): 2 usage, 3 the package could not be copied or read,
# 4 apt-get failed, 5 not this program's package (name or architecture), 6 not newer; 129, 130 and
# 143 stopped by HUP, INT or TERM.
set -u
[ "$#" -eq 1 ] || { echo "usage: $0 <package>" >&2; exit 2; }
package="$1"
case "$package" in
    /*.[dD][eE][bB]) ;;
    *) echo "not an absolute path to a Debian package: $package" >&2; exit 2 ;;
esac

# A FIFO would hang the copy and a device fill the disk.
if [ ! -f "$package" ] || [ -h "$package" ]; then
    echo "not a regular file: $package" >&2
    exit 3
fi

dir=
trap '[ -z "$dir" ] || rm -rf "$dir"' EXIT
# dash skips the EXIT trap when a signal ends it; exiting from the signal's own trap runs it.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
dir=$(mktemp -d /tmp/parlavine-update.XXXXXXXX) || exit 3
cp -- "$package" "$dir/update.deb" || exit 3
copy="$dir/update.deb"

name=$(dpkg-deb --field "$copy" Package) || exit 3
arch=$(dpkg-deb --field "$copy" Architecture) || exit 3
version=$(dpkg-deb --field "$copy" Version) || exit 3
machine=$(dpkg --print-architecture) || exit 3
if [ "$name" != parlavine ] || { [ "$arch" != "$machine" ] && [ "$arch" != all ]; }; then
    echo "refused: package $name ($arch) is not parlavine for $machine" >&2
    exit 5
fi
installed=$(dpkg-query --show --showformat='${db:Status-Status} ${Version}' parlavine 2>/dev/null)
# A half-done installation (half-installed, unpacked, ...) is a version on the system too.
case "$installed" in
    "" | "not-installed "* | "config-files "*) ;;
    *)
        installed="${installed#* }"
        if ! dpkg --compare-versions "$version" gt "$installed"; then
            echo "refused: version $version is not newer than the installed $installed" >&2
            exit 6
        fi
        ;;
esac
echo "installing parlavine $version"
apt-get install -y --no-remove "$copy" || exit 4
