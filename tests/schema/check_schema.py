#!/usr/bin/env python3
"""The JSON of pooled rounds, checked against the schema the package installs: for a season
with a card in use and resamples, for cards of several courses and tees, for nine-hole rounds
and pick-ups, for cards too few for a suggestion, and for a course file pooled alone.

Usage: check_schema.py HOLECRAFT-RATE SOURCE-FOLDER WORK-FOLDER"""

import json
import os
import subprocess
import sys

import jsonschema

LIMIT = 60
CURRENT = "7,11,15,3,1,9,17,5,13,8,16,2,12,4,10,18,14,6"
PARS = "4,4,3,5,4,4,3,4,5,4,3,4,5,4,4,3,5,4"


def holes(strokes):
    return ",".join(str(s) for s in strokes)


def exports(work):
    """Small exports of the shapes that change the JSON's shape."""
    header = ",".join(f"Hole {h}" for h in range(1, 19))
    courses = os.path.join(work, "courses.csv")
    with open(courses, "w", encoding="utf-8") as out:
        out.write("Date,Player,Course,Tee,Handicap," + header + "\n")
        for course in ("Oak", "Elm"):
            out.write(f",Par,{course},,," + PARS + "\n")
        for r in range(60):
            course, tee = ("Oak", "Red") if r % 3 else ("Elm", "Blue")
            strokes = [4 + (r + h) % 3 for h in range(1, 19)]
            out.write(f"2026-05-{1 + r % 28:02},P{r % 25},{course},{tee},{r % 30}," +
                      holes(strokes) + "\n")
    parts = os.path.join(work, "parts.csv")
    with open(parts, "w", encoding="utf-8") as out:
        out.write("Player," + header + "\n")
        for r in range(40):
            played = 18 if r < 25 else 9
            strokes = [str(3 + (r * 7 + h * 3) % 4) if h <= played else "" for h in range(1, 19)]
            if r % 5 == 0:
                strokes[11] = "NR"
            out.write(f"P{r}," + ",".join(strokes) + "\n")
    few = os.path.join(work, "few.csv")
    with open(few, "w", encoding="utf-8") as out:
        out.write("Player," + header + "\n")
        out.write("A," + holes([4] * 9 + [""] * 9) + "\n")
    return courses, parts, few


def main():
    rate, source, work = (os.path.abspath(a) for a in sys.argv[1:4])
    os.makedirs(work, exist_ok=True)
    with open(os.path.join(source, "docs", "holecraft-rate-pool.schema.json"),
              encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    data = os.path.join(source, "tests", "data")
    season = os.path.join(source, "data", "sample-season-cards.csv")
    courses, parts, few = exports(work)
    runs = {
        "sample season": ["--seed", "1", "--resamples", "50", "--current", CURRENT, season],
        "several courses and tees": ["--resamples", "20", "--seed", "2", courses],
        "nine-hole rounds and pick-ups": ["--resamples", "0", "--par", PARS, parts],
        "too few for a suggestion": ["--par", PARS, few],
        "a course file": ["--resamples", "0", os.path.join(data, "meadow-30.course")],
    }
    failed = False
    for name, arguments in runs.items():
        run = subprocess.run([rate, "--pool", "--format", "json", *arguments],
                             capture_output=True, timeout=LIMIT, check=False)
        if run.returncode != 0:
            print(f"{name}: exit {run.returncode}: {run.stderr.decode()}")
            failed = True
            continue
        errors = sorted(validator.iter_errors(json.loads(run.stdout)), key=str)
        for error in errors[:5]:
            print(f"{name}: {'/'.join(str(p) for p in error.absolute_path)}: {error.message}")
        failed = failed or bool(errors)
    print("schema checks: " + ("failed" if failed else "passed"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
