"""Orca, Debian's screen reader, as a test's listener: started on the test's own D-Bus session
and accessibility bus, in Bulgarian, with what it would speak written to its debug log in place
of a sound card. What it says is read back from the log's SPEECH OUTPUT lines, in order.

Run inside dbus-run-session, on an X display of the test's own (tests/under-xvfb)."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import tty

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{")


def _wait(predicate, seconds, what):
    """what: what was waited for, or a function that tells it as the wait ends."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if predicate():
            return
        time.sleep(0.05)  # polling for the state, never a fixed wait
    raise AssertionError(f'timed out waiting for {what() if callable(what) else what}')


class Orca:
    def __init__(self):
        self.home = tempfile.mkdtemp(prefix='vindrel-orca-')
        self.runtime = os.path.join(self.home, 'runtime')
        os.mkdir(self.runtime, 0o700)
        # Orca writes its log through Python's buffers, which a terminal flushes line by line:
        # the log is a pseudo-terminal, read here as Orca writes it.
        self._master, slave = os.openpty()
        tty.setraw(slave)
        self.log = os.ttyname(slave)
        self._slave = slave
        self._text = []
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        # Bulgarian, compiled for this test alone: the machine may have no such locale.
        locales = os.path.join(self.home, 'locales')
        os.mkdir(locales)
        os.mkdir(os.path.join(self.home, 'no-plugins'))
        subprocess.run(['localedef', '-i', 'bg_BG', '-f', 'UTF-8',
                        os.path.join(locales, 'bg_BG.UTF-8')], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=self.runtime,
                        XDG_CONFIG_HOME=os.path.join(self.home, 'config'),
                        XDG_DATA_HOME=os.path.join(self.home, 'data'),
                        LOCPATH=locales, LC_ALL='bg_BG.UTF-8', LANGUAGE='bg', LANG='bg_BG.UTF-8',
                        # With no sound card Speech Dispatcher has no output to start, and Orca
                        # writes each utterance to its log all the same; it is kept from
                        # starting one, which would then stop, and from waiting for it.
                        SPEECHD_CMD=os.path.join(self.home, 'no-speech-server'),
                        # Nor is there sound for its earcons: GStreamer is given no plugins,
                        # whose scan in a fresh home can stall Orca's start for minutes.
                        GST_PLUGIN_SYSTEM_PATH_1_0=os.path.join(self.home, 'no-plugins'),
                        GST_PLUGIN_PATH_1_0=os.path.join(self.home, 'no-plugins'),
                        GST_REGISTRY_1_0=os.path.join(self.home, 'gstreamer-registry.bin'))
        self.processes = []

    def _start(self, arguments, **options):
        # What each writes of its own goes to one file, shown when Orca does not start.
        self._output = open(os.path.join(self.home, 'output.log'), 'ab')
        process = subprocess.Popen(arguments, env=self.env, stdout=self._output,
                                   stderr=subprocess.STDOUT, start_new_session=True, **options)
        self.processes.append(process)
        return process

    def _bus(self, *arguments):
        return subprocess.run(['dbus-send', '--session', '--print-reply', '--dest=org.a11y.Bus',
                               '/org/a11y/bus', *arguments], env=self.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0

    def start(self):
        self._start(['/usr/libexec/at-spi-bus-launcher', '--launch-immediately'])
        _wait(lambda: self._bus('org.freedesktop.DBus.Peer.Ping'), 10, 'the accessibility bus')
        assert self._bus('org.freedesktop.DBus.Properties.Set', 'string:org.a11y.Status',
                         'string:IsEnabled', 'variant:boolean:true'), 'IsEnabled'
        # Older buses also tell applications that a screen reader runs; at-spi2-core 2.62 has
        # no such property, and takes Orca's own registration for it.
        self._bus('org.freedesktop.DBus.Properties.Set', 'string:org.a11y.Status',
                  'string:ScreenReaderEnabled', 'variant:boolean:true')
        # Beside any other Orca of the same user, which another test or run may have.
        launcher = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'orca-beside-others')
        self._start(['/usr/bin/python3', launcher, '--debug-file', self.log,
                     '--user-prefs', os.path.join(self.home, 'orca')])
        # Orca says that it runs once it is ready for applications.
        try:
            self.wait_for(lambda said: 'Екранният четец е включен.' in said, 90)
        except AssertionError:
            log = b''.join(self._text).decode('utf-8', errors='replace').splitlines()
            with open(os.path.join(self.home, 'output.log'), errors='replace') as output:
                written = output.read()[-3000:]
            print('Orca did not start; the end of its log:\n' + '\n'.join(log[-60:]) +
                  '\nand of what it wrote:\n' + written)
            raise

    def _read(self):
        while True:
            try:
                chunk = os.read(self._master, 65536)
            except OSError:
                return
            if not chunk:
                return
            self._text.append(chunk)

    def debug_log(self):
        """Orca's whole debug log so far."""
        return b''.join(self._text).decode('utf-8', errors='replace')

    def said(self):
        return [m.group(1) for m in SPEECH.finditer(self.debug_log())]

    def wait_for(self, predicate, seconds=15, expected='what was expected', since=None):
        """Waits until predicate holds of everything said so far; returns it. A timeout tells
        what was expected and what Orca said from since on (an index into said), or its last
        dozen utterances."""
        def failure():
            said = self.said()
            heard = said[since:] if since is not None else said[-12:]
            return (f'Orca to say {expected}; it said' +
                    (':\n' + '\n'.join(heard) if heard else ' nothing'))
        _wait(lambda: predicate(self.said()), seconds, failure)
        return self.said()

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        os.close(self._slave)
        os.close(self._master)
        shutil.rmtree(self.home, ignore_errors=True)


def key(*names):
    """Real keys, through the X server, to the window that has the focus."""
    subprocess.run(['xdotool', 'key', '--clearmodifiers', *names], check=True)


def _words(text):
    # Orca 48 leaves out the final full stop of some utterances that Orca 43 ends with one.
    return ' '.join(text.split()).rstrip('.').rstrip()


def says(utterances, expected, whole=True):
    """Where utterances say expected, as the range [first, end) of the ones that say it, or None:
    one utterance that is expected (whole) or holds it, or two or three in a row that do so
    together, since Orca 48 says in two what Orca 43 says in one (a role, then the text). A
    final full stop is not told apart. Expected may be a tuple of texts of the same meaning,
    of which any one will do."""
    for wanted in map(_words, expected if isinstance(expected, tuple) else (expected,)):
        for first in range(len(utterances)):
            for end in range(first + 1, min(first + 3, len(utterances)) + 1):
                joined = _words(' '.join(utterances[first:end]))
                if joined == wanted if whole else wanted in joined:
                    return first, end
    return None


def _handled(log, event_type, source, details=''):
    """Whether Orca's log shows an event of event_type from source (a pattern of _object), as
    the browser sent it, with details (a pattern of what follows), and Orca done with it: taken
    from its queue and processed to the end, or dropped as one of several of its kind, which
    Orca writes a line or two later. (Orca 43 and 48 write the same things in other words.)"""
    arrived = re.search(r'EVENT MANAGER: ' + re.escape(event_type) + r' for ' + source +
                        details, log)
    if not arrived:
        return False
    rest = log[arrived.end():]
    if f'Ignoring {event_type} due to' in '\n'.join(rest.split('\n', 6)[:6]):
        return True
    taken = re.search(r'Dequeued ' + re.escape(event_type) + r' (?:for )?' + source, rest)
    return taken is not None and re.search(
        r'\^{5} (?:FINISHED PRIORITY-\d+|PROCESS) OBJECT EVENT ' + re.escape(event_type) +
        r' \^{5}', rest[taken.end():], re.IGNORECASE) is not None


def _idle(log):
    """Whether Orca has no event left to handle: the last event it started, with none queued
    behind it, is finished. (Orca 48 writes the queue's size as it starts each event; with Orca
    43, whose log does not, this holds.)"""
    starts = list(re.finditer(r'START PRIORITY-\d+ OBJECT EVENT \S+ \(queue size: (\d+)\)', log))
    return not starts or (starts[-1].group(1) == '0' and
                          'FINISHED PRIORITY-' in log[starts[-1].end():])


# An accessible object as Orca names it in its log: [entry | A=] (Orca 43), [entry: 'A='] (48).
def _object(role, name):
    return r'\[' + role + r"(?: \| |: ')" + name


def _typed_into(log, label, character):
    """Whether the browser has told Orca that character was inserted into the entry labelled
    label, and Orca is done with that event."""
    return _handled(log, 'object:text-changed:insert', _object('entry', re.escape(label)),
                    r"'?\][^\n]*\(\d+, ?\d+, ?" + re.escape(character) + r'\)')


def moved_unsaid(log, name):
    """Whether Orca 48 moved its focus to the entry named name without a word: the browser told of
    the entry's caret before it told of the focus coming to it, Orca took the caret event for a
    move of its focus, made it silently ("Setting context and focus to ... notify: False"), and
    then found the focus event's entry already where its focus was."""
    entry = _object('entry', re.escape(name))
    silent = re.search(r'WEB: Setting context and focus to: ' + entry + r"'?\], \d+, notify: False",
                       log)
    if not silent:
        return False
    rest = log[silent.end():]
    focused = re.search(r'Dequeued object:state-changed:focused for ' + entry +
                        r"'?\][^\n]*\(1, 0, 0\)", rest)
    return focused is not None and \
        'Setting locus of focus to existing locus of focus' in rest[focused.end():]


def page_loaded(log, title):
    """Whether the browser has told Orca that the page titled title has loaded, and that it is no
    longer busy, and Orca is done with both: a browser tells of the blank page it opens with
    first."""
    document = _object('document web', r'[^\]\n]*' + re.escape(title))
    return _handled(log, 'document:load-complete', document) and \
        _handled(log, 'object:state-changed:busy', document, r"[^\n]*\(0, 0, 0\)")


class Transcript:
    """The steps of a test and what Orca said after each, with what failed. Once Orca has not said
    what three steps in a row expected, it is taken to hear nothing more: the steps left fail at
    once, so that the run ends with its report well within its test's time."""

    deaf_after = 3

    def __init__(self, orca):
        self.orca = orca
        self.steps = []  # (name, what was said after the step's action, the range that said it)
        self.failures = []
        self.failed_in_a_row = 0
        self.retyped = []  # the typing steps whose character was typed again; more than two fail
        self.unheard = None  # the first step Orca said nothing expected of, and its log meanwhile
        self.unsaid = []  # the steps whose move of the focus Orca made without a word

    # How many moves of the focus Orca may make without a word (moved_unsaid) before the run
    # fails: a race of the browser's events that no page can prevent, which a child hears as a
    # Shift+Tab said as the key alone.
    unsaid_allowed = 2

    def step(self, name, action, expected, seconds=15, whole=True, unsaid=None):
        """Runs action, then waits until Orca says expected (see says). Returns what was said
        after action. unsaid: the name of the entry the action moves the focus to; where Orca
        moved its focus there without a word (moved_unsaid), the step is told of, and counts
        towards unsaid_allowed, rather than failing."""
        before = len(self.orca.said())
        if self.failed_in_a_row >= self.deaf_after:
            self.failures.append(f'{name}: not tried: Orca said nothing expected in the '
                                 f'{self.deaf_after} steps before')
            self.steps.append((name, [], False))
            return []
        self.settle()
        since = len(self.orca.debug_log())
        action()
        try:
            said = self.orca.wait_for(lambda said: says(said[before:], expected, whole), seconds,
                                      f'«{expected}»' if isinstance(expected, str) else
                                      ' or '.join(f'«{one}»' for one in expected), before)
        except AssertionError as error:
            said = self.orca.said()
            if unsaid and moved_unsaid(self.orca.debug_log()[since:], unsaid):
                self.unsaid.append(name)
                print(f'NOTE: {name}: Orca moved its focus to {unsaid} without a word (the '
                      'browser told of its caret before its focus)')
                self.steps.append((name, said[before:], True))
                return said[before:]
            self.failures.append(f'{name}: {error}')
            if self.unheard is None:
                self.unheard = (name, self.orca.debug_log()[since:])
        heard = says(said[before:], expected, whole)
        self.failed_in_a_row = 0 if heard else self.failed_in_a_row + 1
        self.steps.append((name, said[before:], heard))
        return said[before:]

    def settle(self):
        """Waits, a few seconds at most, until Orca has handled every event the browser has sent
        it, as a child's pause before the next key gives it time to: Orca 48 takes a focus
        event before the text and caret events queued ahead of it, and one of those handled
        afterwards moved its focus back to the box that was left, unsaid (on two cores)."""
        try:
            _wait(lambda: _idle(self.orca.debug_log()), 5, 'Orca to handle its events')
        except AssertionError:
            pass  # a browser that never stops telling Orca things: the key goes all the same

    def event(self, name, predicate, what, seconds=15):
        """Waits for what a browser tells Orca where Orca says nothing of it: until predicate
        holds of Orca's debug log. What was said meanwhile is kept as the step's own."""
        before = len(self.orca.said())
        try:
            _wait(lambda: predicate(self.orca.debug_log()), seconds, what)
        except AssertionError as error:
            self.failures.append(f'{name}: {error}')
        self.steps.append((name, self.orca.said()[before:], True))

    def type(self, name, keyname, label, tries=3):
        """Types a character into the entry labelled label, which has the focus, and waits until
        the browser has told Orca of it and Orca has taken that in, before anything else is
        pressed: a key that comes meanwhile is handled before the insertion (Orca takes a focus
        event before the text events queued ahead of it) and moves Orca's focus back to the box
        that was left. Where the browser never tells of it, the key is taken to have been lost
        and is typed again, up to tries in all: Orca 48 keeps the keys of its browse mode
        grabbed for a moment after it has turned to focus mode, and a key pressed in that moment
        (as a program types, not a child) reaches Orca alone. Typed again, a character that did
        reach the box is refused by the box's one-character rule."""
        if self.failed_in_a_row >= self.deaf_after:
            self.failures.append(f'{name}: not tried')
            return
        for attempt in range(tries):
            self.settle()
            since = len(self.orca.debug_log())
            key(keyname)
            try:
                _wait(lambda: _typed_into(self.orca.debug_log()[since:], label, keyname), 10,
                      'the browser to tell Orca of the character')
                if attempt:
                    self.retyped.append(name)
                    print(f'NOTE: {name}: typed {attempt + 1} times before it reached the box')
                return
            except AssertionError:
                pass
        self.failures.append(f'{name}: the browser never told Orca of {keyname!r} in {label}, '
                             f'typed {tries} times')
        self.failed_in_a_row += 1

    def english(self, own):
        """What Orca said with Latin letters beyond own, the program's own such texts."""
        return [s for s in self.orca.said() if re.search('[A-Za-z]', own.sub('', s))]

    def report(self):
        """Prints each step's utterances and the failures; the exit status."""
        for name, said, _ in self.steps:
            print(f'{name}:')
            for utterance in said:
                print(f'    {utterance!r}')
        if len(self.unsaid) > self.unsaid_allowed:
            self.failures.append(f'{len(self.unsaid)} moves of the focus made without a word: ' +
                                 ', '.join(self.unsaid))
        if len(self.retyped) > 2:
            self.failures.append(f'{len(self.retyped)} characters typed again: ' +
                                 ', '.join(self.retyped))
        if self.unheard:
            # What the browser told Orca, and what Orca did with it, from the first unheard
            # step's key on: the events, not the rest of Orca's long log.
            name, log = self.unheard
            lines = [line for line in log.splitlines()
                     if re.search(r'EVENT|IGNOR|[Ff]ocus|SPEECH|locus', line)]
            print(f'Orca\'s log from {name} on ({len(lines)} lines of events, the first 200):')
            for line in lines[:200]:
                print(f'    {line[:300]}')
        for failure in self.failures:
            print(f'FAIL: {failure}')
        return 1 if self.failures else 0
