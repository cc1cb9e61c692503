#!/usr/bin/env python3
"""The grade journal's collection against the read floor, timed in the same
run: `gradebook-bench floor` (our own program that lists the folder once and
reads every report into one buffer, nothing else), the journal's listing and
reading alone (`read`), the whole collection into journal rows (`collect`)
and the journal window's start-up on the headless backend (`window`).

    bench/run-collection.py [BUILD_DIR] [WORK_DIR]

BUILD_DIR has gradebook-bench built (-DVELMARO_BENCH=ON; default
build-bench); WORK_DIR keeps the generated report folders (default
/tmp/velmaro-bench). SIZES (default "50000 200000"; add 1000000 on demand,
it takes some GB of disk and minutes to make) are the report counts; RUNS
(default 7) rounds, the sides of a round one right after the other in an
order turned by one each round. Each figure is the median of its rounds'
ratios to the floor of the same round, with the lowest and highest ratio
beside it, and the peak memory of the run.
"""
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', 'build-bench'))
WORK = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else '/tmp/velmaro-bench')
RUNS = int(os.environ.get('RUNS', '7'))
SIZES = [int(n) for n in os.environ.get('SIZES', '50000 200000').split()]
BENCH = os.path.join(BUILD, 'bench', 'gradebook-bench')
MODES = ['floor', 'read', 'collect', 'window']
TARGETS = {'collect': '<= 1.2'}


def run(mode, folder):
    """(milliseconds, peak KiB) of one run."""
    out = subprocess.run([BENCH, mode, folder], check=True, stdout=subprocess.PIPE).stdout.decode().split()
    return float(out[3]), int(out[4])


def main():
    if not os.access(BENCH, os.X_OK):
        sys.exit(f'no {BENCH}: configure with -DVELMARO_BENCH=ON and build gradebook-bench')
    os.makedirs(WORK, exist_ok=True)
    print(f'journal collection against the read floor: {RUNS} rounds, median ratio [lowest..highest]')
    print(f'load average before: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores', flush=True)
    for n in SIZES:
        folder = os.path.join(WORK, str(n))
        if not os.path.isdir(folder):
            subprocess.run([sys.executable, os.path.join(HERE, 'make-reports.py'), str(n), folder], check=True)
        for mode in MODES:  # warms the page cache
            run(mode, folder)
        results = {m: [] for m in MODES}
        for i in range(RUNS):
            for k in range(len(MODES)):
                mode = MODES[(k + i) % len(MODES)]
                results[mode].append(run(mode, folder))
        floors = [ms for ms, _ in results['floor']]
        print(f'-- {n} reports; floor {statistics.median(floors):.0f} ms', flush=True)
        for mode in MODES[1:]:
            ratios = [ms / f for (ms, _), f in zip(results[mode], floors)]
            peak = statistics.median(kb for _, kb in results[mode]) / 1024
            line = (f'{mode:<8} {statistics.median(ms for ms, _ in results[mode]):9.0f} ms   ratio '
                    f'{statistics.median(ratios):5.2f} [{min(ratios):.2f}..{max(ratios):.2f}]   peak {peak:7.1f} MiB')
            if mode in TARGETS:
                line += f'   target {TARGETS[mode]}'
            print(line, flush=True)
    print(f'load average after: {os.getloadavg()[0]:.1f}')


if __name__ == '__main__':
    main()
