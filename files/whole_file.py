"""Writing a file whole or not at all, for the build's Python scripts, by the rule of
files/whole_file.h: a unique temporary beside the file, every byte written and synced, the
ordinary permissions of a new file, then a rename over the name."""
import os
import tempfile


def new_file_mode():
    """0666 less the umask, which can only be read by setting it."""
    mask = os.umask(0)
    os.umask(mask)
    return 0o666 & ~mask


def write_whole(path, text):
    """Writes `text` (str) to `path`; on any failure the old file stays and no temporary is left."""
    folder, name = os.path.split(os.path.abspath(path))
    descriptor, temporary = tempfile.mkstemp(prefix="." + name + ".", dir=folder)
    try:
        with os.fdopen(descriptor, "w") as out:
            out.write(text)
            out.flush()
            os.fsync(out.fileno())
        os.chmod(temporary, new_file_mode())
        os.replace(temporary, path)
    except BaseException:
        try:
            os.unlink(temporary)
        except FileNotFoundError:
            pass
        raise
