#!/bin/sh
# The privileged step of an update, run as root through pkexec: installs the one package it is
# given, and only when it is this program's own package for this machine and newer than the
# installed one. It checks a copy in a folder only root can write, so the file cannot change
# between the check and the installation. It opens only what the user pkexec names in PKEXEC_UID
# could open. An update never removes other packages.
# Exit codes (126 and 127 are pkexec's own): 2 usage, 3 the package could not be opened or read with
# the user's rights, 4 apt-get failed, 5 not this program's package (name or architecture), 6 not
# newer, 7 its copy could not be written (a full temporary folder), 8 a folder or link on the way to
# it could not be opened with the user's rights; 129, 130 and 143 stopped by HUP, INT or TERM.
set -u
[ "$#" -eq 1 ] || { echo "usage: $0 <package>" >&2; exit 2; }
package="$1"
case "$package" in
    /*.[dD][eE][bB]) ;;
    *) echo "not an absolute path to a Debian package: $package" >&2; exit 2 ;;
esac
# Far more than any package of ours, far less than fills /tmp.
max_bytes=1073741824
# pkexec names the user who asked; only what that user may open is installed.
caller="${PKEXEC_UID:-}"
case "$caller" in
    "" | *[!0-9]*) echo "not started by pkexec for a user: PKEXEC_UID is \"$caller\"" >&2; exit 2 ;;
esac

dir=
# Once and to the end: a further signal neither stops the removal nor starts it again.
cleanup() {
    trap '' HUP INT TERM
    [ -z "$dir" ] || rm -rf "$dir"
    dir=
}
trap cleanup EXIT
# dash skips the EXIT trap when a signal ends it; exiting from the signal's own trap runs it.
trap 'trap "" HUP INT TERM; exit 129' HUP
trap 'trap "" HUP INT TERM; exit 130' INT
trap 'trap "" HUP INT TERM; exit 143' TERM
dir=$(mktemp -d /tmp/parlavine-update.XXXXXXXX) || exit 7
# The path belongs to the user, who may swap what it names at any time; root may enter folders the
# user cannot. So the path is walked and the file opened with the user's rights alone, groups
# included: root's come back only to write the copy. Whatever the user's links and spelling lead to
# ("//", "/./", "..", a link to a data disk), root then opens only what the user could open. Each
# folder is entered from the root down and must be the one looked at; a refusal names the part of
# the path the user cannot open and the link that led there. The file is opened once, without
# following a link and without waiting for a FIFO's writer, and only what was opened is checked and
# copied. A regular file of at most a package's size always ends the copy; the time limit covers a
# file system that never answers. Exit 8: the way to it could not be followed; 3: it could not be
# opened or read; 7: the copy could not be written.
timeout 300 perl -e '
    use strict;
    use warnings;
    use Fcntl qw(O_RDONLY O_WRONLY O_CREAT O_EXCL O_NOFOLLOW O_NONBLOCK);
    my ($from, $to, $max, $caller) = @ARGV;
    sub unreadable { print STDERR "$_[0]\n"; exit 3; }
    sub blocked { print STDERR "$_[0]\n"; exit 8; }
    sub unwritable { print STDERR "$_[0]\n"; exit 7; }
    my ($own_uid, $own_groups) = ($>, $));
    my $as_caller = $caller != $own_uid;
    my ($user, $gid) = (getpwuid $caller)[0, 3];
    defined $user or unreadable("no such user: $caller");
    if ($as_caller) {
        my @groups = ($gid);
        while (my @group = getgrent) {
            push @groups, $group[2] if grep { $_ eq $user } split " ", $group[3];
        }
        endgrent;
        # The egid first, then every group for setgroups: root keeps none of its own.
        $) = "$gid @groups";
        $> = $caller;
        $> == $caller && (split " ", $))[0] == $gid or unreadable("cannot take the rights of user $caller: $!");
    }
    my @parts = split m{/}, $from, -1;
    shift @parts;
    my $file = pop @parts;
    # Where the walk is, as the user would name it with no link in it, and the last link followed.
    my $walked = "";
    my $through = "";
    my $cannot = sub { "user $user cannot open " . ($_[0] || "/") . "$through: $_[1]" };
    my $stopped = sub { blocked($cannot->(@_)) };
    chdir "/" or $stopped->("/", $!);
    my $links = 0;
    while (@parts) {
        my $part = shift @parts;
        next if $part eq "" || $part eq ".";
        my $holder = $walked;
        $walked = $part eq ".." ? $walked =~ s{/[^/]*\z}{}r : "$walked/$part";
        my @seen = lstat $part or $stopped->($walked, $!);
        if (-l _) {
            ++$links <= 40 or blocked("too many links: $walked");
            my $target = readlink $part;
            defined $target && $target ne "" or $stopped->($walked, $! || "an empty link");
            $through = ", reached through the link $walked";
            if ($target =~ m{^/}) {
                chdir "/" or $stopped->("/", $!);
                $holder = "";
            }
            $walked = $holder;
            unshift @parts, split m{/}, $target;
            next;
        }
        -d _ or blocked("not a folder: $walked$through");
        chdir $part or $stopped->($walked, $!);
        my @entered = stat "." or $stopped->($walked, $!);
        $entered[0] == $seen[0] && $entered[1] == $seen[1] or blocked("changed while opened: $walked");
    }
    $walked .= "/$file";
    sysopen(my $in, $file, O_RDONLY | O_NOFOLLOW | O_NONBLOCK)
        or unreadable($!{ELOOP} ? "the package is a link, not a file: $walked$through" : $cannot->($walked, $!));
    -f $in or unreadable("not a regular file: $walked$through");
    -s _ <= $max or unreadable("larger than $max bytes: $walked$through");
    if ($as_caller) {
        $> = $own_uid;
        $) = $own_groups;
        $> == $own_uid or unwritable("cannot take back the rights to write the copy: $!");
    }
    sysopen(my $out, $to, O_WRONLY | O_CREAT | O_EXCL, 0600) or unwritable("cannot create $to: $!");
    my $total = 0;
    while (1) {
        my $read = sysread($in, my $chunk, 1 << 20);
        defined $read or unreadable("cannot read $from: $!");
        last if $read == 0;
        $total += $read;
        $total <= $max or unreadable("grew beyond $max bytes: $from");
        for (my $done = 0; $done < $read;) {
            my $written = syswrite($out, $chunk, $read - $done, $done);
            defined $written or unwritable("cannot write $to: $!");
            $done += $written;
        }
    }
    close($out) or unwritable("cannot write $to: $!");
' "$package" "$dir/update.deb" "$max_bytes" "$caller"
copied=$?
case "$copied" in
    0) ;;
    7 | 8) exit "$copied" ;;
    *) exit 3 ;;
esac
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
