import pytest

from orca_desktop import Desktop


@pytest.fixture(scope="session")
def desktop(tmp_path_factory):
    """One desktop with Orca listening, for every test here."""
    with Desktop(tmp_path_factory.mktemp("desktop")) as listening:
        yield listening


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    """A failed test shows what Orca said last."""
    outcome = yield
    report = outcome.get_result()
    desktop = item.funcargs.get("desktop") if hasattr(item, "funcargs") else None
    if report.failed and desktop is not None:
        report.sections.append(("What Orca said last",
                                "\n".join(repr(text) for text in desktop.last_said(30))))
