#!/usr/bin/env python3
"""The shell completions of holecraft-rate: bash offers every option the help names and the
values of those that take a fixed set, and zsh's completion parses and names the same options.

Usage: check_completion.py HOLECRAFT-RATE SOURCE-FOLDER"""

import re
import subprocess
import sys

LIMIT = 30


def bash_completes(script, words):
    """What bash's completion offers for the words typed so far, the last being completed."""
    line = " ".join(words)
    program = (f"source {script}\n"
               f"COMP_WORDS=({line})\nCOMP_CWORD={len(words) - 1}\n"
               "_holecraft_rate\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n")
    run = subprocess.run(["bash", "--norc", "--noprofile", "-c", program], capture_output=True,
                         text=True, timeout=LIMIT, check=True)
    return sorted(w for w in run.stdout.split("\n") if w)


def main():
    rate, source = sys.argv[1:3]
    completions = f"{source}/data/completions"
    help_text = subprocess.run([rate, "--help"], capture_output=True, text=True, timeout=LIMIT,
                               check=True).stdout
    named = sorted(set(re.findall(r"(?<![\w-])(--[a-z][a-z-]*|-h)\b", help_text)))
    problems = []
    offered = bash_completes(f"{completions}/holecraft-rate.bash", ["holecraft-rate", "-"])
    if offered != named:
        problems.append(f"bash offers {offered}, the help names {named}")
    cases = {
        ("--format", ""): ["csv", "html", "json", "table", "tidy", "xlsx"],
        ("--rules", "n"): ["national"],
        ("--dates", ""): ["dmy", "mdy"],
        ("--po",): ["--pool"],
    }
    for typed, wanted in cases.items():
        got = bash_completes(f"{completions}/holecraft-rate.bash", ["holecraft-rate", *typed])
        if got != wanted:
            problems.append(f"bash completes {typed} as {got}, not {wanted}")
    zsh = f"{completions}/_holecraft-rate"
    parsed = subprocess.run(["zsh", "-n", zsh], capture_output=True, text=True, timeout=LIMIT)
    if parsed.returncode != 0:
        problems.append(f"zsh cannot parse its completion: {parsed.stderr}")
    with open(zsh, encoding="utf-8") as file:
        text = file.read()
    in_zsh = sorted(set(re.findall(r"(?<![\w-])(--[a-z][a-z-]*|-h)\b", text)))
    if in_zsh != named:
        problems.append(f"zsh names {in_zsh}, the help names {named}")
    for problem in problems:
        print(problem)
    print("completion checks: " + ("failed" if problems else "passed"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
