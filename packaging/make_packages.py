#!/usr/bin/env python3
"""Makes the Debian package and the tarball for Linux x86-64 from a finished build.

  make_packages.py --build DIR --out DIR [--date EPOCH]

Both are made of the build's install (`cmake --install`), with the programs stripped as Debian
strips them (their .comment and .note sections too). The package installs under /usr, its
programs in /usr/games as its section has them, with a machine-readable copyright file and the
changelog in /usr/share/doc/velmarin; the tarball unpacks into a folder of its own with bin/,
share/ and a README, and runs from wherever it is unpacked.

Every member is owned by root, has the mode its kind gives it (not the one the umask gave) and is
dated --date (SOURCE_DATE_EPOCH, else the last commit's time, as scripts/release passes it), the
members sorted and the gzip header without a name or a time: the same build makes the same bytes.
A missing piece or a tool that fails ends it with one line and exit code 1.
"""
import argparse
import gzip
import hashlib
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent
PROGRAMS = ("velmarin", "velmarin-record")
COPYRIGHT_HEAD = """\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Velmarin
Upstream-Contact: {contact}

Files: *
Copyright: {copyright}
License: Expat

License: Expat
"""


class PackageError(Exception):
    pass


def run(command, **options):
    result = subprocess.run(command, capture_output=True, text=True, **options)
    if result.returncode != 0:
        raise PackageError(f"{command[0]} failed ({result.returncode}): "
                           f"{result.stderr.strip().splitlines()[-1:] or ''}")
    return result.stdout


def project_version(build):
    cache = (build / "CMakeCache.txt").read_text() if (build / "CMakeCache.txt").is_file() else ""
    match = re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.+)$", cache, re.M)
    if not match:
        raise PackageError(f"{build} is not a configured build (no CMakeCache.txt with a version)")
    return match.group(1)


def install(build, prefix, destdir=None):
    environment = dict(os.environ)
    if destdir:
        environment["DESTDIR"] = str(destdir)
    run(["cmake", "--install", str(build), "--prefix", prefix], env=environment)


def strip_programs(folder):
    for name in PROGRAMS:
        program = folder / name
        if program.is_file():
            run(["strip", "--remove-section=.comment", "--remove-section=.note",
                 "--strip-unneeded", str(program)])


def settle(root, date):
    """Modes by kind (folders and programs 0755, the rest 0644) and one date for all."""
    for path in sorted(root.rglob("*"), reverse=True):
        if path.is_symlink():
            continue
        program = path.is_file() and path.parent.name in ("bin", "games") and path.name in PROGRAMS
        path.chmod(0o755 if path.is_dir() or program else 0o644)
        os.utime(path, (date, date), follow_symlinks=False)
    root.chmod(0o755)
    os.utime(root, (date, date))


def gzip_bytes(data):
    """gzip at its best, with no file name and no time in the header."""
    out = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=out, mtime=0) as packed:
        packed.write(data)
    return out.getvalue()


def copyright_file():
    """The DEP-5 copyright file, its licence text the project's LICENSE."""
    lines = (SOURCE / "LICENSE").read_text().rstrip("\n").split("\n")
    holder = next((l for l in lines if l.startswith("Copyright (c) ")), None)
    start = next((i for i, l in enumerate(lines) if l.startswith("Permission is hereby")), None)
    if holder is None or start is None:
        raise PackageError("LICENSE is not the MIT licence with a 'Copyright (c)' line")
    contact = re.search(r"^Maintainer: (.+)$", (HERE / "debian" / "control").read_text(), re.M)
    body = "".join(f" {line}\n" if line.strip() else " .\n" for line in lines[start:])
    return COPYRIGHT_HEAD.format(contact=contact.group(1),
                                 copyright=holder[len("Copyright (c) "):]) + body


def depends(programs):
    """The shared libraries' packages, as dpkg-shlibdeps finds them."""
    with tempfile.TemporaryDirectory() as scratch:
        (Path(scratch) / "debian").mkdir()
        (Path(scratch) / "debian" / "control").write_text(
            "Source: velmarin\n\nPackage: velmarin\nArchitecture: any\n")
        out = run(["dpkg-shlibdeps", "-O", *map(str, programs)], cwd=scratch)
    match = re.search(r"^shlibs:Depends=(.*)$", out, re.M)
    if not match:
        raise PackageError("dpkg-shlibdeps found no libraries")
    return match.group(1)


def installed_size(root):
    """KiB as dpkg-gencontrol counts them: each file rounded up, each folder one."""
    total = 0
    for path in root.rglob("*"):
        if path.is_relative_to(root / "DEBIAN"):
            continue
        total += 1 if path.is_dir() else -(-path.stat().st_size // 1024)
    return total


def make_deb(build, version, out, date):
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch) / "root"
        install(build, "/usr", destdir=root)
        usr = root / "usr"
        (usr / "bin").rename(usr / "games")
        strip_programs(usr / "games")
        doc = usr / "share" / "doc" / "velmarin"
        (doc / "LICENSE").unlink()  # the copyright file holds it
        (doc / "copyright").write_text(copyright_file())
        (doc / "changelog.gz").write_bytes(
            gzip_bytes((HERE / "debian" / "changelog").read_bytes()))
        overrides = usr / "share" / "lintian" / "overrides"
        overrides.mkdir(parents=True)
        (overrides / "velmarin").write_bytes((HERE / "debian" / "lintian-overrides").read_bytes())
        programs = [usr / "games" / name for name in PROGRAMS if (usr / "games" / name).is_file()]
        control = (HERE / "debian" / "control").read_text()
        control = control.replace("@VERSION@", version).replace("@DEPENDS@", depends(programs))
        control = control.replace("@INSTALLED_SIZE@", str(installed_size(root)))
        files = sorted(p for p in root.rglob("*") if p.is_file())
        sums = "".join(f"{hashlib.md5(p.read_bytes()).hexdigest()}  {p.relative_to(root)}\n"
                       for p in files)
        debian = root / "DEBIAN"
        debian.mkdir()
        (debian / "control").write_text(control)
        (debian / "md5sums").write_text(sums)
        settle(root, date)
        deb = out / f"velmarin_{version}_amd64.deb"
        environment = dict(os.environ, SOURCE_DATE_EPOCH=str(date))
        run(["dpkg-deb", "--root-owner-group", "-Zxz", "--build", str(root), str(deb)],
            env=environment)
        return deb


def make_tarball(build, version, out, date):
    top = f"velmarin-{version}-linux-x86_64"
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch) / top
        install(build, str(root))
        strip_programs(root / "bin")
        readme = (HERE / "README.tarball").read_text().replace("@VERSION@", version)
        (root / "README").write_text(readme.replace("@TOP@", top))
        settle(root, date)
        listing = io.BytesIO()
        with tarfile.open(fileobj=listing, mode="w", format=tarfile.GNU_FORMAT) as archive:
            for path in [root] + sorted(root.rglob("*")):
                info = archive.gettarinfo(str(path), arcname=str(path.relative_to(scratch)))
                info.uid = info.gid = 0
                info.uname = info.gname = "root"
                info.mtime = date
                if info.isfile():
                    with open(path, "rb") as data:
                        archive.addfile(info, data)
                else:
                    archive.addfile(info)
        tarball = out / f"{top}.tar.gz"
        tarball.write_bytes(gzip_bytes(listing.getvalue()))
        return tarball


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--date", type=int)
    args = parser.parse_args()
    date = args.date
    if date is None:
        date = int(os.environ.get("SOURCE_DATE_EPOCH") or run(
            ["git", "-C", str(SOURCE), "log", "-1", "--format=%ct"]).strip())
    try:
        version = project_version(args.build)
        args.out.mkdir(parents=True, exist_ok=True)
        for made in (make_deb(args.build, version, args.out, date),
                     make_tarball(args.build, version, args.out, date)):
            print(made)
    except (PackageError, OSError) as error:
        print(f"make_packages: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
