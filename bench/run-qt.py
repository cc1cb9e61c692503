#!/usr/bin/env python3
"""The programs in real Qt windows, each figure beside a floor timed in the
same run: start to first drawing of the trainer and of the journal against a
bare Qt window; the journal's sorts in the window against the same sorts on
the headless backend and against `LC_ALL=C sort -s` of the same rows; the
collection with the window open against the start-up collection; the peak
memory of the journal window.

    bench/run-qt.py [BUILD_DIR] [WORK_DIR]

BUILD_DIR is configured with -DVELMARO_BENCH=ON and has velmaro-qt-bench and
velmaro-demo built (default build-bench); WORK_DIR keeps the generated report
folders (default /tmp/velmaro-qtbench). RUNS (default 5) pairs are run, the
two sides of a pair one right after the other, in alternating order; each
figure is the median of its pairs' ratios, with the lowest and highest ratio
beside it to show how noisy the machine was. The windows are drawn off
screen, or on the X display of DISPLAY when one is set (run it under
xvfb-run for an X server). SIZES (default "50000 200000") are the report
counts.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', 'build-bench'))
WORK = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else '/tmp/velmaro-qtbench')
RUNS = int(os.environ.get('RUNS', '5'))
SIZES = [int(n) for n in os.environ.get('SIZES', '50000 200000').split()]
BENCH = os.path.join(BUILD, 'bench', 'velmaro-qt-bench')
DEMO = os.path.join(BUILD, 'tools', 'demo', 'velmaro-demo')
# The sort commands' columns in the bench's order (N7 student, N8 grade,
# N9 test, N10 date/time) as fields of its rows: student, test, score,
# grade, date/time.
SORT_FIELDS = {'N7': 1, 'N8': 4, 'N9': 2, 'N10': 5}
SORT_SEQUENCE = ['N7', 'N8', 'N9', 'N10', 'N7', 'N10', 'N9', 'N8', 'N7']


def run(args, env=None):
    """Runs one measured process; its "name value" lines as a dict of lists."""
    e = dict(os.environ, **(env or {}))
    e['VELMARO_BENCH_T0'] = str(time.monotonic_ns())
    out = subprocess.run(args, env=e, check=True, stdout=subprocess.PIPE).stdout.decode()
    values = {}
    for line in out.splitlines():
        name, value = line.split()
        values.setdefault(name, []).append(float(value))
    return values


def gnu_sorts(rows_file):
    """Times `LC_ALL=C sort -s` over the same sequence of keys; the file of
    the last sort's rows and the milliseconds of each sort."""
    env = dict(os.environ, LC_ALL='C')
    current, times = rows_file, []
    for i, item in enumerate(SORT_SEQUENCE):
        field = SORT_FIELDS[item]
        out = f'{rows_file}.{i}'
        t0 = time.monotonic_ns()
        subprocess.run(['sort', '-s', '-t', '\t', f'-k{field},{field}', '-o', out, current], env=env, check=True)
        times.append((time.monotonic_ns() - t0) / 1e6)
        if current != rows_file:
            os.remove(current)
        current = out
    return current, times


def rounds(*sides):
    """RUNS rounds of the given runs, one right after another, the order
    turned by one each round; the results of each side, round by round."""
    results = [[] for _ in sides]
    for i in range(RUNS):
        for k in range(len(sides)):
            j = (k + i) % len(sides)
            results[j].append(sides[j]())
    return results


def show(what, values, unit, floor_name=None, floors=None, target=None):
    med = statistics.median(values)
    line = f'{what:<52} {med:10.1f} {unit}'
    if floors:
        ratios = [v / f for v, f in zip(values, floors)]
        line += (f'   floor {statistics.median(floors):9.1f} {unit} ({floor_name})'
                 f'   ratio {statistics.median(ratios):5.2f} [{min(ratios):.2f}..{max(ratios):.2f}]')
    if target:
        line += f'   target {target}'
    print(line, flush=True)


def main():
    for tool in (BENCH, DEMO):
        if not os.access(tool, os.X_OK):
            sys.exit(f'no {tool}: configure with -DVELMARO_BENCH=ON and build velmaro-qt-bench velmaro-demo')
    os.makedirs(WORK, exist_ok=True)
    where = os.environ.get('DISPLAY') and f'X display {os.environ["DISPLAY"]}' or 'off screen'
    print(f'velmaro Qt benchmark: {RUNS} pairs a figure, median ratio [lowest..highest], drawn {where}')
    print(f'load average before: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores', flush=True)

    # Start-up: a program folder as the installer leaves it (config.cfg with
    # a verifier on line 1, a test, the roster).
    trainer_dir = os.path.join(WORK, 'trainer')
    subprocess.run([DEMO, trainer_dir], check=True, stdout=subprocess.DEVNULL)
    run([BENCH, 'bare'])
    run([BENCH, 'trainer', trainer_dir])
    bare, trainer = rounds(lambda: run([BENCH, 'bare']), lambda: run([BENCH, 'trainer', trainer_dir]))
    show('trainer: start to first drawing', [r['first_draw_ms'][0] for r in trainer], 'ms', 'bare Qt window',
         [r['first_draw_ms'][0] for r in bare], '<= 1.4')
    bare_peak = statistics.median(r['peak_kb'][0] for r in bare) / 1024

    for n in SIZES:
        folder = os.path.join(WORK, str(n))
        if not os.path.isdir(folder):
            subprocess.run([sys.executable, os.path.join(HERE, 'make-reports.py'), str(n), folder], check=True)
        with tempfile.TemporaryDirectory(dir=WORK) as tmp:
            rows_file = os.path.join(tmp, 'rows.tsv')
            subprocess.run([BENCH, 'rows', folder, rows_file], check=True)
            rows = sum(1 for _ in open(rows_file, 'rb'))
            print(f'-- {rows} reports ({n} generated; equal names overwrite each other)', flush=True)
            # Warm the page cache, and check the journal's order against sort(1).
            headless_rows = os.path.join(tmp, 'headless.tsv')
            run([BENCH, 'headless', folder, headless_rows])
            last, _ = gnu_sorts(rows_file)
            same = open(last, 'rb').read() == open(headless_rows, 'rb').read()
            print(f'journal order after {len(SORT_SEQUENCE)} sorts equals sort(1)\'s: {"yes" if same else "NO"}')
            os.remove(last)

            gnu = []

            def gnu_round():
                last, times = gnu_sorts(rows_file)
                os.remove(last)
                gnu.append(times)
                return {}

            window, headless, bare_more, _ = rounds(lambda: run([BENCH, 'journal', folder]),
                                                    lambda: run([BENCH, 'headless', folder]),
                                                    lambda: run([BENCH, 'bare']), gnu_round)

        win_sorts = [sum(r['sort_ms']) for r in window]
        show(f'journal window: {len(SORT_SEQUENCE)} sorts', win_sorts, 'ms', 'same sorts, headless',
             [sum(r['sort_ms']) for r in headless], '<= 1.5' if n >= 200000 else None)
        show(f'journal window: {len(SORT_SEQUENCE)} sorts', win_sorts, 'ms', 'LC_ALL=C sort -s',
             [sum(t) for t in gnu], '<= 4' if n >= 200000 else None)
        show('journal window: collection with the window open', [r['window_collect_ms'][0] for r in window], 'ms',
             'start-up collection', [r['startup_collect_ms'][0] for r in window], '<= 1.2')
        show('journal window: start to first drawing', [r['first_draw_ms'][0] for r in window], 'ms',
             'bare Qt window', [r['first_draw_ms'][0] for r in bare_more])
        peaks = [r['peak_kb'][0] / 1024 for r in window]
        floors = [r['peak_kb'][0] / 1024 for r in bare_more]
        show('journal window: peak memory, whole run', peaks, 'MiB', 'bare Qt window', floors,
             '<= 120 MiB' if n >= 200000 else '<= 50 MiB' if n >= 50000 else None)
        first = [r['peak_first_draw_kb'][0] / 1024 for r in window]
        show('journal window: peak memory at first drawing', first, 'MiB', 'bare Qt window', floors)
        per_row = [(p - f) * 1024 * 1024 / rows for p, f in zip(peaks, floors)]
        print(f'{"journal window: peak above the bare window, per report":<52} {statistics.median(per_row):10.0f} bytes')
        hl = [r['peak_kb'][0] / 1024 for r in headless]
        show('headless journal: peak memory', hl, 'MiB')
    print(f'bare Qt window peak memory: {bare_peak:.1f} MiB')
    print(f'load average after: {os.getloadavg()[0]:.1f}')


if __name__ == '__main__':
    main()
