"""The release packages as the tests find them: where the build put them, what one holds once
unpacked, and the size of a PNG icon."""

import os
import struct
import tarfile
import zipfile

PACKAGES = os.environ.get("MINEFIELD_PACKAGES", "")
VERSION = os.environ.get("MINEFIELD_VERSION", "")
ASSET_FILES = ["Assets/NO.wav", "Assets/death.wav", "Assets/victory.wav"]


def files_in(folder):
    """Every file under `folder`, as sorted paths relative to it."""
    return sorted(str(p.relative_to(folder)) for p in folder.rglob("*") if p.is_file())


def unpacked(archive, folder):
    assert os.path.exists(archive), f"no package at {archive}"
    if archive.endswith(".zip"):
        with zipfile.ZipFile(archive) as z:
            z.extractall(folder)
            for info in z.infolist():  # zip keeps the executable bit only as an attribute
                mode = info.external_attr >> 16
                if mode:
                    os.chmod(folder / info.filename, mode)
    else:
        with tarfile.open(archive) as t:
            t.extractall(folder)
    (top,) = folder.iterdir()
    return top


def png_size(path):
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG"
    return struct.unpack(">II", data[16:24])
