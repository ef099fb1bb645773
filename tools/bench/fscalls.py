#!/usr/bin/env python3
"""File-system calls per operation of fscalls_bench, beside its times.

Runs each given fscalls_bench binary twice: once alone for the times, once under `strace -f -y` for the
calls. A call counts when it names a path of the benchmark's data root or works on a file descriptor of one
(open, stat, access, read, write, seek, link, unlink, rename, close, ...): on a school's network share each
is a round trip. Two binaries (a build before a change and one after) are printed side by side.

  python3 tools/bench/fscalls.py BENCH [BENCH2] [--ops N] [--materials N] [--detail]
"""
import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile

MARK = '/.lxbench-mark/'
CALL = re.compile(r'^(?:\[pid\s+\d+\]\s+|\d+\s+)?([a-z0-9_]+)\(')


def run_plain(bench, args):
    out = subprocess.run([bench] + args, check=False, capture_output=True, text=True).stdout
    times = {}
    for line in out.splitlines():
        if line.startswith('time '):
            _, label, ms, _unit = line.split()
            times[label] = float(ms)
    return times, out.splitlines()[0] if out else ''


def run_traced(bench, args):
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, 'trace')
        subprocess.run(['strace', '-f', '-y', '-qq', '-s', '300', '-e', 'trace=%file,%desc', '-o', log, bench] + args,
                       check=False, capture_output=True)
        root = None
        current = None
        ops = collections.Counter()
        calls = collections.defaultdict(collections.Counter)
        with open(log, errors='replace') as f:
            for line in f:
                if MARK in line:
                    label = line.split(MARK, 1)[1].split('"', 1)[0]
                    if label.startswith('root:'):
                        root = label[5:]
                    elif label.endswith('+'):
                        current = label[:-1]
                        ops[current] += 1
                    elif label.endswith('-'):
                        current = None
                    continue
                # The first two of each kind warm the caches, as in the benchmark's times.
                if current is None or root is None or ops[current] <= 2 or 'resumed>' in line:
                    continue
                if root in line:
                    m = CALL.match(line)
                    calls[current][m.group(1) if m else '?'] += 1
    return {op: (calls[op], ops[op] - 2) for op in ops}


def main():
    p = argparse.ArgumentParser()
    p.add_argument('bench', nargs='+')
    p.add_argument('--ops', type=int, default=20)
    p.add_argument('--materials', type=int, default=10000)
    p.add_argument('--detail', action='store_true', help='calls by kind')
    a = p.parse_args()
    args = [str(a.ops), str(a.materials)]
    results = []
    for bench in a.bench:
        times, head = run_plain(bench, args)
        traced = run_traced(bench, args)
        results.append((bench, head, times, traced))
        print(f'{bench}: {head}')
    labels = [op for op in results[0][3]]
    print()
    print(f'{"operation":<15}' + ''.join(f'| {"calls":>7} {"ms":>8} ' for _ in results) + '  (file-system calls per operation on the data root)')
    for op in labels:
        row = f'{op:<15}'
        for _bench, _head, times, traced in results:
            c, n = traced.get(op, (collections.Counter(), 0))
            row += f'| {sum(c.values()) / max(1, n):7.1f} {times.get(op, 0):8.3f} '
        print(row)
    if a.detail:
        for bench, _head, _times, traced in results:
            print(f'\n{bench}')
            for op in labels:
                c, n = traced.get(op, (collections.Counter(), 0))
                kinds = ', '.join(f'{k} {v / max(1, n):.1f}' for k, v in c.most_common())
                print(f'  {op:<15} {kinds}')


if __name__ == '__main__':
    sys.exit(main())
