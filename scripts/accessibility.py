"""What the keyboard and accessibility checks share: the program running in a copy of sample/,
the walks of the accessibility tree, and the report.

Importing it runs the importing script again inside a private desktop session (scripts/desktop.py),
once; only there is AT-SPI loaded, since the bus must exist first. The test file's fields come
from scripts/tables.py.

Needs: apt-get install xvfb xauth dbus-x11 at-spi2-core python3-gi gir1.2-atspi-2.0
"""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

import desktop

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEST = "matematika.txt"
# The test as a screen reader names it in the list: its file name without the ending.
TEST_NAME = os.path.splitext(TEST)[0]
MAIN_TITLE = "Подготовка к централизованному тестированию"

desktop.in_session()

import gi  # noqa: E402  (only inside the session: the bus must exist first)

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402,F401  (GLib for the scripts' own errors)


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = []

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed.append(what)
            print("MISSING OR WRONG: " + what, flush=True)
        return ok


# --- the accessibility tree ---------------------------------------------------------------------

def states(obj):
    return {Atspi.StateType(s).value_nick for s in obj.get_state_set().get_states()}


def showing(obj):
    return "showing" in states(obj)


def descendants(obj):
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name=None, description=None):
    root.clear_cache()
    for obj in descendants(root):
        if obj.get_role_name() != role:
            continue
        if name is not None and obj.get_name() != name:
            continue
        if description is not None and obj.get_description() != description:
            continue
        return obj
    return None


def wait_for(get, timeout=10.0):
    """Polls until get() returns something true; returns its last value."""
    deadline = time.monotonic() + timeout
    while True:
        value = get()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


def fresh_name(obj):
    obj.clear_cache()
    return obj.get_name()


def fresh_description(obj):
    obj.clear_cache()
    return obj.get_description()


def press(obj):
    """The control's one action: "Press" of a button, "Toggle" of a list item. Each label-button
    pauses half a second inside its action, and the reply waits for that."""
    if obj is None or obj.get_n_actions() == 0:
        raise RuntimeError("nothing to press")
    return obj.do_action(0)


def window(app, title, timeout=10.0):
    def look():
        app.clear_cache()
        for i in range(app.get_child_count()):
            w = app.get_child_at_index(i)
            if w is not None and w.get_name() == title and showing(w):
                return w
        return None
    return wait_for(look, timeout)


def text_of(obj):
    return Atspi.Text.get_text(obj, 0, -1)


def words(text):
    return " ".join(text.split())


def focused(win):
    """The object of the window that has the focus: the deepest one that says so."""
    win.clear_cache()
    found = None
    for obj in descendants(win):
        if "focused" in states(obj) and showing(obj):
            found = obj
    return found


def application(pid):
    """The program of that process in the accessibility tree; None until it registers."""
    root = Atspi.get_desktop(0)
    for i in range(root.get_child_count()):
        a = root.get_child_at_index(i)
        if a is not None and a.get_process_id() == pid:
            return a
    return None


# --- the program --------------------------------------------------------------------------------

def program_path():
    if len(sys.argv) > 1:
        return os.path.abspath(sys.argv[1])
    path = os.path.join(TOP, "build", "app", "ctprep")
    if not os.path.exists(path):
        build = os.path.join(TOP, "build")
        subprocess.run(["cmake", "-S", TOP, "--preset", "normal"], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", build, "--target", "ctprep"], check=True)
    return path


@contextlib.contextmanager
def running(r, program, prefix, journal=False):
    """Runs the program in a temporary copy of sample/ with accessibility on, and yields its
    application in the tree (None, and a failed check, when it never registers) and the copy.
    With `journal`, the journal of results is on, into the folder "journal" of the copy.
    The program is killed at the end if it still runs; when a check failed, its output is shown.
    """
    Atspi.get_desktop(0)  # the registry runs before the program looks for it
    with tempfile.TemporaryDirectory(prefix=prefix) as tmp:
        work = os.path.join(tmp, "work")
        shutil.copytree(os.path.join(TOP, "sample"), work)
        runtime = os.path.join(tmp, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
        log = open(os.path.join(tmp, "ctprep.log"), "w+")
        arguments = []
        if journal:
            os.mkdir(os.path.join(work, "journal"))
            arguments.append("--journal=journal")
            env["XDG_DATA_HOME"] = os.path.join(tmp, "data")
        proc = subprocess.Popen([program] + arguments, cwd=work, env=env, stdout=log,
                                stderr=subprocess.STDOUT)
        try:
            app = wait_for(lambda: application(proc.pid), 20)
            r.check(app is not None, "ctprep registers with AT-SPI")
            yield proc, app, work
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
            if r.failed:
                log.seek(0)
                sys.stdout.write("--- ctprep's output ---\n" + log.read())
