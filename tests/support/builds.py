"""What the tests play was built by a preset of its own (the Windows game, the web page): where
it is missing, the test that needs it fails naming the preset to build first."""

import os

import pytest


def built(path, preset):
    """`path`, where it exists; else the test fails, saying how to build it."""
    if not os.path.exists(path):
        pytest.fail(f"{path} is not built: build it first with `cmake --preset {preset} && "
                    f"cmake --build build/{preset}`", pytrace=False)
    return path
