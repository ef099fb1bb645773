#!/usr/bin/env python3
"""The embedded-engine anchor of the benchmarks: SQLite FTS5 with the trigram tokenizer over the same texts.

    fts5_anchor.py <database> <texts.tsv> [<queries.txt> [<repeats>]]
    fts5_anchor.py <database> <texts.tsv> -


texts.tsv: one record a line, "<number>\t<text>\t<title>" (UTF-8). The database (a new file) gets the table
t(body, title UNINDEXED) filled in one transaction; the build time counts the inserts and the commit.
queries.txt: one query a line, its words separated by tabs; a query of several words matches any of them
(the words joined by OR), and every hit's number and title is fetched. Each query runs <repeats> times
(default 5) and the median time is given.

With "-" in place of the queries file the anchor serves queries one at a time, so that a benchmark can
interleave them with its own: it prints the build object on one line, then answers each line read from
stdin (a query, its words separated by tabs) with one line {"ms": m, "hits": h} for one run of it; it ends
at an empty line or the end of the input.

Otherwise it prints one JSON object: {"rows": n, "build_s": s, "queries": [{"words": [...], "ms": m, "hits": h}, ...]}
or {"error": "..."} when this SQLite has no FTS5 trigram tokenizer.
"""
import json
import sqlite3
import statistics
import sys
import time


def run_query(con, words):
    """One run of a query (its words joined by OR), every hit's number and title fetched: (ms, hits)."""
    match = " OR ".join('"' + w.replace('"', '""') + '"' for w in words)
    t0 = time.perf_counter()
    found = con.execute("SELECT rowid, title FROM t WHERE t MATCH ?", (match,)).fetchall()
    return (time.perf_counter() - t0) * 1000.0, len(found)


def main():
    db, texts = sys.argv[1], sys.argv[2]
    queries = sys.argv[3] if len(sys.argv) > 3 else None
    repeats = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    con = sqlite3.connect(db)
    try:
        con.execute("CREATE VIRTUAL TABLE t USING fts5(body, title UNINDEXED, tokenize='trigram')")
    except sqlite3.Error as e:
        print(json.dumps({"error": str(e)}))
        return
    rows = []
    with open(texts, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 3:
                rows.append((int(parts[0]), parts[1], parts[2]))
    start = time.perf_counter()
    con.execute("BEGIN")
    con.executemany("INSERT INTO t(rowid, body, title) VALUES (?, ?, ?)", rows)
    con.commit()
    build = time.perf_counter() - start
    out = {"rows": len(rows), "build_s": build, "queries": []}
    if queries == "-":
        print(json.dumps(out), flush=True)
        for line in sys.stdin:
            words = [w for w in line.rstrip("\n").split("\t") if w]
            if not words:
                break
            ms, hits = run_query(con, words)
            print(json.dumps({"ms": ms, "hits": hits}), flush=True)
        con.close()
        return
    if queries:
        with open(queries, encoding="utf-8") as f:
            for line in f:
                words = [w for w in line.rstrip("\n").split("\t") if w]
                if not words:
                    continue
                times, hits = [], 0
                for _ in range(repeats):
                    ms, hits = run_query(con, words)
                    times.append(ms)
                out["queries"].append({"words": words, "ms": statistics.median(times), "hits": hits})
    con.close()
    print(json.dumps(out, ensure_ascii=False))


if __name__ == "__main__":
    main()
