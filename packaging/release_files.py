#!/usr/bin/env python3
"""Writes the release's files into one folder from a finished build.

  release_files.py --version V --dos DIR --packages DIR --web DIR --out DIR [--date EPOCH]
                   [--check COMMAND]

--dos is the build's bin folder (VELMARIN.COM and the picture files), --packages the folder
make_packages.py wrote the Debian package and the tarball into, --web the built page. Into --out
go the DOS zip, the package, the tarball, the web zip and SHA256SUMS, every zip entry dated
--date (the last commit's time, so that the same sources make the same zips). They are written
in a scratch folder, checked there by --check's command, and moved into --out only once whole and
checked. A broken text rule, a missing piece or a failed check ends it with one line and exit
code 1, and --out keeps what it held.
"""
import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
PICTURES = [f"velmarin.{number:03d}" for number in range(1, 12)]

# The scene's rules for the two texts: FILE_ID.DIZ at most 10 lines of 45 characters, the info
# text 80 columns; both in code page 437 with DOS line ends.
TEXT_LIMITS = {"FILE_ID.DIZ": (10, 45), "VELMARIN.NFO": (None, 80)}


ZIP_EPOCH = 315532800  # 1980-01-01 00:00 UTC


class ReleaseError(Exception):
    pass


def dos_text(name, version):
    """The text `name` from packaging/dos in code page 437, checked against its limits."""
    text = (HERE / "dos" / name).read_text(encoding="utf-8").rstrip("\n")
    text = text.replace("@VERSION@", version)
    text = text.replace("@LICENSE@", (HERE.parent / "LICENSE").read_text().rstrip("\n"))
    most_lines, most_columns = TEXT_LIMITS[name]
    lines = text.split("\n")
    if most_lines and len(lines) > most_lines:
        raise ReleaseError(f"{name} has {len(lines)} lines, at most {most_lines} are allowed")
    for number, line in enumerate(lines, 1):
        if len(line) > most_columns:
            raise ReleaseError(f"{name}:{number} is {len(line)} characters wide, "
                               f"at most {most_columns} are allowed")
    try:
        return "\r\n".join(lines).encode("cp437") + b"\r\n"
    except UnicodeEncodeError as error:
        line = text[:error.start].count("\n") + 1
        raise ReleaseError(f"{name}:{line}: {text[error.start]!r} is not in code page 437")


def write_zip(file, entries, date):
    """A zip of (name, bytes) entries in the given order, each dated `date` (a zip holds no date
    before 1980)."""
    stamp = time.gmtime(max(date, ZIP_EPOCH))[:6]
    with zipfile.ZipFile(file, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name, data in entries:
            info = zipfile.ZipInfo(name, stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, data)


def read_piece(path):
    if not path.is_file():
        raise ReleaseError(f"{path} is missing: build it first")
    return path.read_bytes()


def dos_entries(version, dos):
    entries = [("FILE_ID.DIZ", dos_text("FILE_ID.DIZ", version)),
               ("VELMARIN.NFO", dos_text("VELMARIN.NFO", version)),
               ("VELMARIN.COM", read_piece(dos / "VELMARIN.COM"))]
    return entries + [(name.upper(), read_piece(dos / name)) for name in PICTURES]


def web_entries(version, web):
    if not (web / "velmarin.wasm").is_file():
        raise ReleaseError(f"no web version in {web}: scripts/web build makes it")
    folder = f"velmarin-{version}-web/"
    files = sorted(path for path in web.rglob("*") if path.is_file())
    entries = [(folder + path.relative_to(web).as_posix(), path.read_bytes()) for path in files]
    return entries + [(folder + "LICENSE.txt", (HERE.parent / "LICENSE").read_bytes())]


def is_release_file(path):
    """A file an earlier release wrote (of any version)."""
    name = path.name
    return path.is_file() and (name == "SHA256SUMS" or (
        name.startswith("velmarin") and name.endswith((".zip", ".deb", ".tar.gz"))))


def refuse_strangers(out):
    if out.exists():
        strangers = [path.name for path in out.iterdir() if not is_release_file(path)]
        if strangers:
            raise ReleaseError(f"{out} holds other files ({', '.join(sorted(strangers))}); "
                               "name a new or empty folder")


def place(made, out):
    """Moves the files of `made` into `out`, replacing an earlier release there; a folder with
    anything else in it is refused before anything changes. SHA256SUMS goes in last."""
    refuse_strangers(out)
    if out.exists():
        for path in out.iterdir():
            path.unlink()
    out.mkdir(parents=True, exist_ok=True)
    names = sorted(path.name for path in made.iterdir())
    for name in sorted(names, key=lambda name: name == "SHA256SUMS"):
        os.replace(made / name, out / name)


def write_release(args, version, into):
    packages = [Path(args.packages) / f"velmarin_{version}_amd64.deb",
                Path(args.packages) / f"velmarin-{version}-linux-x86_64.tar.gz"]
    dos = dos_entries(version, Path(args.dos))
    web = web_entries(version, Path(args.web))
    for package in packages:
        read_piece(package)
    dos_zip, web_zip = f"velmarin-{version}-dos.zip", f"velmarin-{version}-web.zip"
    names = sorted([dos_zip, web_zip] + [package.name for package in packages])
    write_zip(into / dos_zip, dos, args.date)
    write_zip(into / web_zip, web, args.date)
    for package in packages:
        shutil.copyfile(package, into / package.name)
        (into / package.name).chmod(0o644)
    sums = "".join(f"{hashlib.sha256((into / name).read_bytes()).hexdigest()}  {name}\n"
                   for name in names)
    (into / "SHA256SUMS").write_text(sums)
    return names + ["SHA256SUMS"]


def main():
    parser = argparse.ArgumentParser(description="Writes the release's files into one folder.")
    for option in ("--version", "--dos", "--packages", "--web", "--out"):
        parser.add_argument(option, required=True)
    parser.add_argument("--date", type=int, default=int(time.time()))
    parser.add_argument("--check", help="a command that checks the folder named in "
                        "VELMARIN_RELEASE_FILES before the files are moved into --out")
    args = parser.parse_args()
    version, out = args.version, Path(args.out)
    # Written and checked in a scratch folder beside --out of this run's own, then moved into
    # place: --out holds a whole checked release or what it held before, never a part.
    try:
        refuse_strangers(out)
    except ReleaseError as error:
        print(f"release: {error}", file=sys.stderr)
        return 1
    out.parent.mkdir(parents=True, exist_ok=True)
    scratch = Path(tempfile.mkdtemp(prefix=f".{out.name}-", dir=out.parent))
    try:
        names = write_release(args, version, scratch)
        if args.check:
            print(f"release: checking the files in {scratch} as a user takes them home",
                  file=sys.stderr, flush=True)
            checked = subprocess.run(args.check, shell=True,
                                     env=dict(os.environ, VELMARIN_RELEASE_FILES=str(scratch)))
            if checked.returncode != 0:
                raise ReleaseError(f"the files failed their check ({checked.returncode}); "
                                   f"{out} is as it was")
        place(scratch, out)
    except ReleaseError as error:
        print(f"release: {error}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for name in names:
        print(f"{(out / name).stat().st_size:>10}  {out / name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
