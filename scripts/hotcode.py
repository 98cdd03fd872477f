#!/usr/bin/env python3
"""Lists the functions a user waits on, for the build to lay them out together.

The module, the main program and the calculator carry megabytes of code, but one calculation
or one start runs a few hundred kilobytes of it, spread over most of the
pages; every page a run touches costs it time. Each function is compiled into
a section of its own, so the link can place the functions a typical run
executes side by side, ahead of the rest (fiscora_lay_out_hot_code in the
top CMakeLists.txt). This script finds those functions by running the
programs under callgrind:

  - retcalc on the couple's return (the module's load, entry, calculation,
    audit and listing);
  - the main program opening the same return, saved, until it reports the
    file opened (its start and the module's open path).

Run it from the source tree after a default build when the code has changed
much; a function missing from a list is only laid out with the rest.

  scripts/hotcode.py [BUILD_DIR]
"""
import os
import re
import select
import signal
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COUPLE = os.path.join(SOURCE, 'tools/tests/retcalc/couple.txt')
# Object name, its path in the build, the list of its functions written for it.
TARGETS = [('libRet2003.so', 'bin/libRet2003.so', 'module/hotcode.txt'),
           ('Fiscora2003', 'bin/Fiscora2003', 'app/shell/hotcode.txt'),
           ('retcalc', 'tools/retcalc', 'tools/retcalc/hotcode.txt')]
# A this-adjusting or virtual thunk, then the mangled name it adjusts to.
THUNK = re.compile(r'_ZT(?:h|v)n?\d+_(?:n?\d+_)?(.*)')
# A function's own symbol (not an address or callgrind's "(below main)").
SYMBOL = re.compile(r'[A-Za-z_][A-Za-z0-9_.$]*')


def executed_functions(profile):
    """(object path, function name) of every function that ran, in file order."""
    objects, functions, result, seen = {}, {}, [], set()
    current_object = None
    definition = re.compile(r'^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$')
    with open(profile) as lines:
        for line in lines:
            match = definition.match(line.rstrip('\n'))
            if not match:
                continue
            kind, key, name = match.groups()
            table = objects if kind.endswith('ob') else functions
            if name is not None:
                table[key] = name
            if kind == 'ob':
                current_object = objects.get(key)
            elif kind == 'fn':
                # Callgrind marks a recursive call's level ("name'2").
                pair = (current_object, (functions.get(key) or '').split("'")[0])
                if pair not in seen:
                    seen.add(pair)
                    result.append(pair)
    return result


def section_names(binary, names):
    """The names a function's section may carry: the name itself, the other
    names at its address (a constructor's complete and base forms share one
    body) and, for a thunk, the function it adjusts to, whose section holds it."""
    at = {}
    listing = subprocess.run(['nm', '--defined-only', binary], capture_output=True, text=True, check=True).stdout
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) == 3:
            at.setdefault(fields[0], []).append(fields[2])
    address = {name: value for value, aliases in at.items() for name in aliases}
    result = []
    for name in names:
        thunk = THUNK.match(name)
        for candidate in [name] + at.get(address.get(name), []) + (['_Z' + thunk.group(1)] if thunk else []):
            if candidate not in result and not candidate.endswith('.localalias'):
                result.append(candidate)
    return result


def callgrind(output, argv, env=None, ready=None):
    command = ['valgrind', '--tool=callgrind', '--demangle=no', '--callgrind-out-file=' + output] + argv
    if ready is None:
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, env=env)
        return
    # The main program runs until it says it is ready, then is ended.
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    seen = b''
    deadline = time.time() + 300
    while ready not in seen and time.time() < deadline:
        readable, _, _ = select.select([process.stdout], [], [], 5)
        if readable:
            data = os.read(process.stdout.fileno(), 4096)
            if not data:
                break
            seen += data
    process.send_signal(signal.SIGTERM)
    process.wait()
    if ready not in seen:
        sys.exit('the main program did not report the file opened')


def end_marked(mark):
    """Ends what the main program started (the update program) in this run."""
    entry = ('HOTCODE_RUN=' + mark).encode()
    for pid in filter(str.isdigit, os.listdir('/proc')):
        try:
            with open('/proc/%s/environ' % pid, 'rb') as environment:
                if entry in environment.read().split(b'\0'):
                    os.kill(int(pid), signal.SIGKILL)
        except OSError:
            pass


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, 'build/default'))
    with tempfile.TemporaryDirectory() as work:
        home = os.path.join(work, 'home')
        runtime = os.path.join(work, 'run')
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM='offscreen',
                   FISCORA_TRACE_MODULES='1', HOTCODE_RUN=str(os.getpid()))
        env.pop('XDG_CONFIG_HOME', None)
        saved = os.path.join(work, 'couple.S03')
        retcalc = [os.path.join(build, 'tools/retcalc'), '--module', os.path.join(build, 'bin/libRet2003.so')]
        subprocess.run(retcalc + ['--save', saved, COUPLE], stdout=subprocess.DEVNULL, check=True, env=env)
        profiles = [os.path.join(work, 'retcalc.out'), os.path.join(work, 'window.out')]
        callgrind(profiles[0], retcalc + [COUPLE], env)
        callgrind(profiles[1], [os.path.join(build, 'bin/Fiscora2003'), saved], env, b'file opened: ')
        end_marked(str(os.getpid()))
        ran = [executed_functions(profile) for profile in profiles]
    for object_name, binary, script in TARGETS:
        # The calculation's functions first, then the start's others; each
        # group by name, so a list written again changes only where the code did.
        names = []
        for functions in ran:
            names += sorted({name for path, name in functions if path and os.path.basename(path) == object_name
                             and SYMBOL.fullmatch(name) and name not in names})
        names = section_names(os.path.join(build, binary), names)
        with open(os.path.join(SOURCE, script), 'w') as out:
            out.write(''.join(name + '\n' for name in names))
        print('%s: %d functions' % (script, len(names)))


if __name__ == '__main__':
    main()
