#!/usr/bin/python3
"""One private desktop session for every check that needs a display: an X server of its own
(Xvfb, 96 dots per inch), a window manager where asked (openbox), a session bus of its own on
which AT-SPI starts when a program asks for it, and speech where asked (speech-dispatcher, whose
only voice appends each utterance to a file, and Orca reading through it). Nothing of the
machine's own desktop is used or touched.

    scripts/desktop.py [--screen WxHxD] [--window-manager] [--speech] -- COMMAND [ARG...]

Runs COMMAND in the session and exits with its status; when it fails, the tails of the session's
own programs' logs follow its output. Inside, CTPREP_DESKTOP is "1", so that a script that starts
itself through the launcher runs its checks the second time; with --speech, CTPREP_SPOKEN names
the file of utterances, SPEECHD_ADDRESS the speech server's socket, and HOME, XDG_RUNTIME_DIR and
the Russian locale are the session's own.

As a module: in_session(...) runs the calling script again inside a session, once.

Needs: apt-get install xvfb xauth dbus-x11 at-spi2-core; openbox for --window-manager;
orca speech-dispatcher for --speech
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

GUARD = "CTPREP_DESKTOP"
DEFAULT_SCREEN = "1280x1024x24"
# How long the speech server may take to open its socket on a machine busy with other builds.
SOCKET_SECONDS = 20.0


def in_session(screen=DEFAULT_SCREEN, window_manager=False, speech=False):
    """Runs the calling script again inside a session, with the same arguments; returns at once
    inside one."""
    if os.environ.get(GUARD) == "1":
        return
    options = ["--screen", screen] + (["--window-manager"] if window_manager else []) + \
        (["--speech"] if speech else [])
    script = [sys.executable, os.path.abspath(sys.argv[0])] + sys.argv[1:]
    here = os.path.abspath(__file__)
    os.execv(sys.executable, [sys.executable, here] + options + ["--"] + script)


def speechd_config(folder, spoken):
    """speech-dispatcher with one output module, sd_generic, whose synthesis command appends
    the text to `spoken`, one utterance a line."""
    modules = os.path.join(folder, "modules")
    os.makedirs(modules)
    # The module opens a sound device at start although it plays nothing: ALSA's null device is
    # there on every machine.
    with open(os.path.join(folder, "speechd.conf"), "w") as f:
        f.write('AddModule "log" "sd_generic" "log.conf"\n'
                'DefaultModule log\n'
                'DefaultLanguage "ru"\n'
                'AudioOutputMethod "alsa"\n'
                'AudioALSADevice "null"\n'
                'LogLevel 3\n'
                'LogDir "%s"\n' % folder)
    with open(os.path.join(modules, "log.conf"), "w") as f:
        f.write('GenericExecuteSynth "printf \'%%s\\\\n\' \\\'$DATA\\\' >> %s"\n'
                'GenericLanguage "ru" "ru" "utf-8"\n'
                'AddVoice "ru" "MALE1" "ru"\n'
                'DefaultVoice "ru"\n' % spoken)


def inside(args):
    """The session's own programs around the command; the X server and the bus are there."""
    tmp = tempfile.mkdtemp(prefix="ctprep-desktop-")
    env = dict(os.environ, **{GUARD: "1"})
    procs, logs = [], {}

    def start(name, cmd):
        logs[name] = open(os.path.join(tmp, name + ".log"), "w+")
        procs.append(subprocess.Popen(cmd, stdout=logs[name], stderr=subprocess.STDOUT, env=env))

    status = 1
    try:
        if args.window_manager:
            start("openbox", ["openbox", "--sm-disable"])
        if args.speech:
            home = os.path.join(tmp, "home")
            os.makedirs(home)
            runtime = os.path.join(tmp, "runtime")
            os.mkdir(runtime, 0o700)
            socket = os.path.join(tmp, "speechd.sock")
            spoken = os.path.join(tmp, "spoken.txt")
            speechd_config(os.path.join(tmp, "speechd"), spoken)
            env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=home,
                       LANG="ru_RU.UTF-8", LANGUAGE="ru", LC_ALL="ru_RU.UTF-8",
                       SPEECHD_ADDRESS="unix_socket:" + socket, CTPREP_SPOKEN=spoken)
            start("speech-dispatcher", ["speech-dispatcher", "-s", "-t", "0", "-C",
                                        os.path.join(tmp, "speechd"), "-c", "unix_socket",
                                        "-S", socket])
            # Orca looks for the server once, at start.
            deadline = time.monotonic() + SOCKET_SECONDS
            while not os.path.exists(socket) and time.monotonic() < deadline:
                time.sleep(0.05)
            # The session has a process namespace of its own (main), so this Orca sees no other.
            start("orca", ["orca", "-u", os.path.join(tmp, "orca"),
                           "--debug-file", os.path.join(tmp, "orca-debug.txt")])
        status = subprocess.run(args.command, env=env).returncode
    finally:
        for p in reversed(procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        if status != 0:
            for name, log in logs.items():
                log.seek(0)
                sys.stdout.write("--- %s's output ---\n%s" % (name, log.read()[-4000:]))
        shutil.rmtree(tmp, ignore_errors=True)
    return status


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--screen", default=DEFAULT_SCREEN)
    parser.add_argument("--window-manager", action="store_true")
    parser.add_argument("--speech", action="store_true")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    if args.command[:1] == ["--"]:
        args.command = args.command[1:]
    if not args.command:
        parser.error("no command to run")
    stage = os.environ.get(GUARD)
    if stage == "1":  # a session is there already: the command runs in it
        return subprocess.run(args.command).returncode
    if stage == "starting":
        return inside(args)
    options = sys.argv[1:]
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 %s -nolisten tcp -dpi 96" % args.screen,
           "dbus-run-session", "--", sys.executable, os.path.abspath(__file__)] + options
    if args.speech:
        # Orca refuses to start while another Orca of this user runs anywhere it can see, so
        # that another check, or a user's own reader, would stop this one: the session runs in a
        # process namespace of its own. Its first process, which ignores the signals it has no
        # handler for, is a shell, so that xvfb-run under it still hears the X server's "ready".
        # The root's propagation is left as it is, which a chroot cannot change; unshare still
        # makes /proc private before it mounts the namespace's own there.
        cmd = ["unshare", "--pid", "--fork", "--mount-proc", "--propagation", "unchanged",
               "--kill-child", "sh", "-c", '"$@"', "sh"] + cmd
    os.execvpe(cmd[0], cmd, dict(os.environ, **{GUARD: "starting"}))


if __name__ == "__main__":
    sys.exit(main())
