#!/usr/bin/env python3
"""Runs every benchmark of a release build and prints one table: figure, value, target, met."""
import json
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import startup  # noqa: E402


def core_figures(bench):
    out = subprocess.run([f"{bench}/core_bench", "--benchmark_format=json",
                          "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    medians = {}
    for row in json.loads(out)["benchmarks"]:
        if row.get("aggregate_name") == "median":
            medians[row["run_name"]] = row["real_time"] * {"ns": 1e-3, "us": 1.0,
                                                           "ms": 1e3}[row["time_unit"]]
    return medians  # microseconds


def calc_instructions(bench):
    run = subprocess.run(["valgrind", "--tool=callgrind", "--toggle-collect=holecraft_calc_once",
                          "--callgrind-out-file=/dev/null", f"{bench}/calc_once"],
                         check=True, capture_output=True, text=True)
    return int(re.search(r"Collected : (\d+)", run.stderr).group(1))


def window_calc(bench):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C")
    out = subprocess.run([f"{bench}/calc_click_bench", "-median", "9"], env=env, check=True,
                         capture_output=True, text=True).stdout
    results = {}
    for name, value in re.findall(r"RESULT : CalcClickBench::(\w+)\(\):\s+([\d.]+) msecs", out):
        results[name] = float(value)
    return results


def startup_figures(bench):
    out = subprocess.run([sys.executable, f"{HERE}/startup.py", f"{bench}/startup_floor",
                          f"{bench}/startup_sheet", "--widgets", f"{bench}/startup_widgets",
                          "--runs", "15"],
                         check=True, capture_output=True, text=True).stdout
    return {key: float(value) for key, value in (line.split() for line in out.splitlines())}


def rate_many(bench):
    rate = os.path.join(os.path.dirname(bench), "rate", "holecraft-rate")
    course = os.path.join(HERE, "..", "tests", "data", "oak-valley.course")
    out = subprocess.run([sys.executable, f"{HERE}/rate_many.py", rate, course, "--files",
                          "10000"], check=True, capture_output=True, text=True).stdout
    return {key: float(value) for key, value in (line.split() for line in out.splitlines())}


def key_values(command, env=None):
    out = subprocess.run(command, check=True, capture_output=True, text=True, env=env).stdout
    return {key: float(value) for key, value in (line.split() for line in out.splitlines())}


def process_seconds(command):
    """The wall time of a whole process, its output thrown away."""
    start = time.monotonic()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.monotonic() - start


def peak_mib(command):
    with tempfile.NamedTemporaryFile(mode="r") as report:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, *command], check=True,
                       stdout=subprocess.DEVNULL)
        return int(report.read().split()[-1]) / 1024.0


def pool_figures(bench):
    """Reading a million cards against fread and wc -l, resampling them against numpy, how
    the cost of resampling grows from 100,000 rounds to 5,000,000, and peak memory."""
    pool = f"{bench}/pool_bench"
    rate = os.path.join(os.path.dirname(bench), "rate", "holecraft-rate")
    # The best of three processes: a process that lands on a busy core of a shared machine
    # reads at half the speed.
    figures = min((key_values([pool, "read", "1000000"]) for _ in range(3)),
                  key=lambda read: read["pool_read_seconds"])
    figures.update(key_values([pool, "resample", "100000", "2000"]))
    with tempfile.TemporaryDirectory(prefix="holecraft-pool-") as folder:
        cards = f"{folder}/million.csv"
        subprocess.run([pool, "write", cards, "1000000"], check=True)
        # Whole processes in turn, the best of three each: holecraft-rate computing every
        # hole's figures, R's data.table fread the hole means, and wc -l counting lines.
        runs = {"rate": [rate, "--pool", "--resamples", "0", "--format", "tidy", cards],
                "fread": ["Rscript", f"{HERE}/fread_means.R", cards],
                "wc": ["wc", "-l", cards]}
        best = {name: 1e300 for name in runs}
        for _ in range(3):
            for name, command in runs.items():
                best[name] = min(best[name], process_seconds(command))
        figures.update({f"{name}_s": seconds for name, seconds in best.items()})
        figures["pool_million_peak_mib"] = peak_mib(
            [rate, "--pool", "--resamples", "200", "--seed", "1", cards])
        # The window "Season" on the same million, from Run to the page, against
        # holecraft-rate --pool doing the same work with its resamples, in turn.
        window_runs = {"window": [f"{bench}/season_window_bench", cards],
                       "rate_pool": [rate, "--pool", "--seed", "1", "--format", "html", cards]}
        window_best = {name: 1e300 for name in window_runs}
        window_best["cancel"] = 1e300
        for _ in range(3):
            window = key_values(window_runs["window"],
                                env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            window_best["window"] = min(window_best["window"], window["season_window_s"])
            window_best["cancel"] = min(window_best["cancel"], window["season_cancel_ms"])
            window_best["rate_pool"] = min(window_best["rate_pool"],
                                           process_seconds(window_runs["rate_pool"]))
        figures["season_window_s"] = window_best["window"]
        figures["season_rate_s"] = window_best["rate_pool"]
        figures["season_cancel_ms"] = window_best["cancel"]
        large = f"{folder}/five-million.csv"
        subprocess.run([pool, "write", large, "5000000"], check=True)
        figures["pool_five_million_peak_mib"] = peak_mib(
            [rate, "--pool", "--resamples", "200", "--seed", "1", large])
    # The CPU of a resample on one core, as numpy's is measured; the wall time on every core.
    ours = key_values([pool, "cost", "1000000", "2000", "1", "players"])
    figures["resample_ns_per_round"] = ours["resample_ns_per_round"]
    figures["resample_wall_s"] = key_values(
        [pool, "cost", "1000000", "2000", "0", "players"])["resample_wall_s"]
    figures["resample_rounds_ns_per_round"] = key_values(
        [pool, "cost", "1000000", "200", "1", "rounds"])["resample_ns_per_round"]
    # numpy on one thread of OpenBLAS: its own threads only spin and add CPU time. Rounds
    # drawn as rounds, and whole players drawn from their sums (500, as the export names).
    single = dict(os.environ, OPENBLAS_NUM_THREADS="1")
    numpy = key_values(["/usr/bin/python3", f"{HERE}/numpy_bootstrap.py", "1000000", "20"],
                       env=single)
    figures["numpy_ns_per_round"] = numpy["numpy_ns_per_round"]
    figures["numpy_players_ns_per_round"] = key_values(
        ["/usr/bin/python3", f"{HERE}/numpy_bootstrap.py", "1000000", "2000", "500"],
        env=single)["numpy_ns_per_round"]
    # One core, a batch of resamples each: the cost of a round as the pool grows past the
    # caches.
    for rounds in ("100000", "5000000"):
        figures[f"cost_{rounds}"] = key_values(
            [pool, "cost", rounds, "128", "1", "rounds"])["resample_ns_per_round"]
    return figures


def reading_figures(bench):
    """Exports in the clubs' shape from 100,000 cards to 30,000,000, read by holecraft-rate
    and, up to 10,000,000, by fread, DuckDB and polars in turn."""
    rate = os.path.join(os.path.dirname(bench), "rate", "holecraft-rate")
    return key_values([sys.executable, f"{HERE}/reading_peers.py", bench, rate])


def cpu_seconds(command):
    """The CPU seconds of a whole process, its output thrown away."""
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{command[0]} failed")
    return usage.ru_utime + usage.ru_stime


def player_resampling(bench):
    """Resampling a club's export by its own players on one core: holecraft-rate's CPU for
    2,000 resamples, less that of reading and analysing without any, the best of three each;
    and numpy's by-player kernel for as many rounds and players."""
    rate = os.path.join(os.path.dirname(bench), "rate", "holecraft-rate")
    with tempfile.TemporaryDirectory(prefix="holecraft-players-") as folder:
        export = f"{folder}/club.csv"
        subprocess.run([f"{bench}/club_export", export, "1000000"], check=True)
        with open(export, encoding="utf-8") as cards:
            next(cards)
            # The quoted "Surname, Given" of each card.
            players = len({line.split('"')[1] for line in cards if line.count('"') >= 2})
        run = [rate, "--threads", "1", "--pool", "--seed", "1", "--format", "json", export]
        without = min(cpu_seconds([*run[:-1], "--resamples", "0", export]) for _ in range(3))
        resampled = min(cpu_seconds([*run[:-1], "--resamples", "2000", export])
                        for _ in range(3))
    single = dict(os.environ, OPENBLAS_NUM_THREADS="1")
    numpy = key_values(["/usr/bin/python3", f"{HERE}/numpy_bootstrap.py", "1000000", "2000",
                        str(players)], env=single)["numpy_ns_per_round"] * 1e6 * 2000 / 1e9
    return {"players": players, "ours_s": resampled - without, "numpy_s": numpy}


def verdict_figures(bench):
    """A thousand simulated seasons at 300 and at 1,000 rounds of a club of repeated players
    (bench/VerdictSeasons.cpp says how it plays): the verdict on a card in the right order,
    also on days that play their holes apart, on two holes of a nine exchanged, on the odd
    indexes on the other nine and on the nines' orders reversed, the errors it takes against
    the true spread, and the verdict under ten seeds of resamples (of the first ten)."""
    return key_values([f"{bench}/verdict_seasons", "1000", "200"])


def main():
    bench = sys.argv[1] if len(sys.argv) > 1 else "build/release/bench"
    core = core_figures(bench)
    instructions = calc_instructions(bench)
    window = window_calc(bench)
    start = startup_figures(bench)
    many = rate_many(bench)
    pool = pool_figures(bench)
    verdict = verdict_figures(bench)
    peers = reading_figures(bench)
    by_player = player_resampling(bench)
    sizes = [100000, 1000000, 10000000, 30000000]
    cpu = [peers[f"read_{n}_club_cpu_us_per_card"] for n in sizes]
    agreed = all(value == 1 for key, value in peers.items() if key.endswith("_agrees"))
    cores = int(pool["resample_cores"])
    machine_cores = os.cpu_count() or 1

    def against_duckdb(cards, export):
        ours = peers[f"read_{cards}_{export}_rate_s"]
        theirs = peers[f"read_{cards}_{export}_duckdb_s"]
        words = {"club": "club cards", "new": "cards, a new player each"}[export]
        return (f"Read {cards:,} {words} / DuckDB", ours / theirs, "<= 1", lambda v: v <= 1,
                f"{ours / theirs:.2f} ({ours:.2f} / {theirs:.2f} s)")
    rows = [
        ("Start-up, sheet / window with text", start["startup_sheet_ratio"], "<= 1.2",
         lambda v: v <= 1.2, f"{start['startup_sheet_ratio']:.2f} ({start['startup_sheet_ms']:.0f}"
         f" / {start['startup_floor_ms']:.0f} ms)"),
        ("Widgets alone / window with text", start["startup_widgets_ratio"], "-", None,
         f"{start['startup_widgets_ratio']:.2f} ({start['startup_widgets_ms']:.0f} ms)"),
        ("Peak memory over window with text", start["sheet_peak_mib"] - start["floor_peak_mib"],
         "<= 4 MiB", lambda v: v <= 4, None),
        ("Peak memory, widgets alone over it", start["widgets_peak_mib"] - start["floor_peak_mib"],
         "-", None, None),
        ("CALC instructions, full sheet", instructions, "<= 250,000",
         lambda v: v <= 250_000, f"{instructions:,}"),
        ("CALC time, full sheet", core["CalculateSheet/rounds:30"], "< 100 us",
         lambda v: v < 100, None),
        ("CALC time, 10 rounds", core["CalculateSheet/rounds:10"], "-", None, None),
        ("CALC time, empty sheet", core["CalculateSheet/rounds:0"], "-", None, None),
        ("CALC click to repaint, full sheet", window["calcOnAFullSheet"] * 1000, "<= 3000 us",
         lambda v: v <= 3000, None),
        ("Type a stroke and CALC again", window["typeAStrokeAndCalcAgain"] * 1000, "-", None,
         None),
        ("Write a full course file", core["WriteFullCourse"], "< 1000 us", lambda v: v < 1000,
         None),
        ("Read a full course file", core["ReadFullCourse"], "< 1000 us", lambda v: v < 1000, None),
        ("LeadingNumber, 8 cell texts", core["ReadCellTexts"], "-", None, None),
        ("NumberText, 8 values", core["WriteCellTexts"], "-", None, None),
        ("holecraft-rate, 10,000 files, one core", many["rate_files_per_second"],
         ">= 5,000/s", lambda v: v >= 5000, f"{many['rate_files_per_second']:,.0f} files/s"),
        ("Peak memory, 10,000 files over one", many["rate_many_peak_mib"] -
         many["rate_one_peak_mib"], "<= 2 MiB", lambda v: v <= 2, None),
        ("Read 1,000,000 cards, fread / ours", pool["fread_s"] / pool["rate_s"], ">= 3",
         lambda v: v >= 3, f"{pool['fread_s'] / pool['rate_s']:.2f} ({pool['fread_s']:.2f} / "
         f"{pool['rate_s']:.2f} s, processes)"),
        ("Read 1,000,000 cards / wc -l", pool["pool_read_seconds"] / pool["wc_s"], "<= 15",
         lambda v: v <= 15, f"{pool['pool_read_seconds'] / pool['wc_s']:.1f} "
         f"({pool['pool_read_seconds']:.3f} / {pool['wc_s']:.3f} s; "
         f"{pool['pool_read_over_byte_pass']:.1f}x memchr)"),
        *(against_duckdb(cards, export) for cards in (1000000, 10000000, 30000000)
          for export in ("club", "new")),
        ("The same, 10,000,000 club cards, polars, fread", peers["read_10000000_club_rate_s"] /
         peers["read_10000000_club_polars_s"], "-", None,
         f"{peers['read_10000000_club_rate_s'] / peers['read_10000000_club_polars_s']:.2f}, "
         f"{peers['read_10000000_club_rate_s'] / peers['read_10000000_club_fread_s']:.2f}"),
        ("Every engine's hole means agree", 1 if agreed else 0, "yes", lambda v: v == 1,
         "yes" if agreed else "no"),
        ("CPU a card, most / least, 100k to 30M", max(cpu) / min(cpu), "<= 1.2",
         lambda v: v <= 1.2, f"{max(cpu) / min(cpu):.2f} ({min(cpu):.2f} to {max(cpu):.2f} us)"),
        (f"Read 10,000,000, {machine_cores} cores / one", peers["read_10000000_club_speedup"],
         f">= {0.6 * machine_cores:.1f}", lambda v: v >= 0.6 * machine_cores,
         f"{peers['read_10000000_club_speedup']:.2f}x "
         f"({peers['read_10000000_club_rate_one_core_s']:.2f} / "
         f"{peers['read_10000000_club_rate_s']:.2f} s)"),
        *((f"Peak bytes a card, {cards:,} club cards", peers[f"read_{cards}_club_bytes_per_card"],
           "<= 48", lambda v: v <= 48, f"{peers[f'read_{cards}_club_bytes_per_card']:.1f} bytes")
          for cards in (10000000, 30000000)),
        *((f"The same, a new player a card, {cards:,}", peers[f"read_{cards}_new_bytes_per_card"],
           "<= 48 + 48", lambda v: v <= 96,
           f"{peers[f'read_{cards}_new_bytes_per_card']:.1f} bytes")
          for cards in (10000000, 30000000)),
        ("Resampling CPU by rounds, numpy / ours", pool["numpy_ns_per_round"] /
         pool["resample_rounds_ns_per_round"], ">= 5", lambda v: v >= 5,
         f"{pool['numpy_ns_per_round'] / pool['resample_rounds_ns_per_round']:.1f} "
         f"({pool['numpy_ns_per_round']:.1f} / {pool['resample_rounds_ns_per_round']:.1f} ns)"),
        ("2,000 resamples by players, numpy / ours", by_player["numpy_s"] / by_player["ours_s"],
         ">= 1", lambda v: v >= 1,
         f"{by_player['numpy_s'] / by_player['ours_s']:.2f} ({by_player['numpy_s']:.2f} / "
         f"{by_player['ours_s']:.2f} s CPU, 1M cards, {by_player['players']:,} players)"),
        ("The same, the bench's 500 players", pool["numpy_players_ns_per_round"] /
         pool["resample_ns_per_round"], "-", None,
         f"{pool['numpy_players_ns_per_round'] / pool['resample_ns_per_round']:.1f} "
         f"({pool['numpy_players_ns_per_round']:.2f} / {pool['resample_ns_per_round']:.2f} ns)"),
        ("2000 resamples of 1,000,000, all cores", pool["resample_wall_s"], "-", None,
         f"{pool['resample_wall_s']:.2f} s"),
        ("CPU a round, 5,000,000 / 100,000", pool["cost_5000000"] / pool["cost_100000"],
         "<= 1.2", lambda v: v <= 1.2, f"{pool['cost_5000000'] / pool['cost_100000']:.2f} "
         f"({pool['cost_5000000']:.1f} / {pool['cost_100000']:.1f} ns)"),
        ("2000 resamples of 100,000 by rounds, one core", pool["resample_one_core_s"], "-", None,
         f"{pool['resample_one_core_s']:.2f} s"),
        (f"The same on all {cores} cores", pool["resample_all_cores_s"], "-", None,
         f"{pool['resample_all_cores_s']:.2f} s"),
        (f"Resampling speed-up, {cores} cores", pool["resample_speedup"],
         f">= {0.7 * cores:.1f}", lambda v: v >= 0.7 * cores, f"{pool['resample_speedup']:.2f}"),
        ("Peak memory, 1,000,000 pooled rounds", pool["pool_million_peak_mib"], "< 64 MiB",
         lambda v: v < 64, None),
        ("Peak memory, 5,000,000 pooled rounds", pool["pool_five_million_peak_mib"],
         "< 256 MiB", lambda v: v < 256, None),
        ("Season window / rate --pool, 1,000,000", pool["season_window_s"] /
         pool["season_rate_s"], "<= 1.5", lambda v: v <= 1.5,
         f"{pool['season_window_s'] / pool['season_rate_s']:.2f} ({pool['season_window_s']:.2f}"
         f" / {pool['season_rate_s']:.2f} s)"),
        ("Season window, Cancel to stopped", pool["season_cancel_ms"], "<= 100 ms",
         lambda v: v <= 100, f"{pool['season_cancel_ms']:.0f} ms"),
        ("Right card called wrong, 300 rounds", verdict["verdict_correct_changed_300"],
         "<= 10 of 1,000", lambda v: v <= 10, f"{verdict['verdict_correct_changed_300']:.0f}"),
        ("Right card called wrong, 1,000 rounds", verdict["verdict_correct_changed_1000"],
         "<= 10 of 1,000", lambda v: v <= 10, f"{verdict['verdict_correct_changed_1000']:.0f}"),
        ("The same, days that play holes apart, 300",
         verdict["verdict_correct_heavy_days_changed_300"], "<= 10 of 1,000", lambda v: v <= 10,
         f"{verdict['verdict_correct_heavy_days_changed_300']:.0f}"),
        ("The same, days that play holes apart, 1,000",
         verdict["verdict_correct_heavy_days_changed_1000"], "<= 10 of 1,000",
         lambda v: v <= 10, f"{verdict['verdict_correct_heavy_days_changed_1000']:.0f}"),
        ("The same, national rules, 1,000", verdict["verdict_correct_national_changed_1000"],
         "<= 10 of 1,000", lambda v: v <= 10,
         f"{verdict['verdict_correct_national_changed_1000']:.0f}"),
        ("Holes 10 and 12, 0.30 apart, exchanged, 1,000", verdict["verdict_gap_030_caught_1000"],
         ">= 950 of 1,000", lambda v: v >= 950, f"{verdict['verdict_gap_030_caught_1000']:.0f}"),
        ("The same, 300 rounds", verdict["verdict_gap_030_caught_300"], "(figure)",
         lambda v: True, f"{verdict['verdict_gap_030_caught_300']:.0f}"),
        ("Holes 4 and 5, index 1, 0.57 apart, 300", verdict["verdict_gap_057_caught_300"],
         ">= 950 of 1,000", lambda v: v >= 950, f"{verdict['verdict_gap_057_caught_300']:.0f}"),
        ("Odd indexes on the other nine, 300 / 1,000", verdict["verdict_other_nine_caught_1000"],
         "(figure)", lambda v: True,
         f"{verdict['verdict_other_nine_caught_300']:.0f} / "
         f"{verdict['verdict_other_nine_caught_1000']:.0f}"),
        ("Error of a difference / its true spread, 1,000", verdict["verdict_pair_error_ratio_1000"],
         "0.9 to 1.15", lambda v: 0.9 <= v <= 1.15,
         f"{verdict['verdict_pair_error_ratio_1000']:.2f} (days apart: "
         f"{verdict['verdict_pair_error_ratio_heavy_days_1000']:.2f}; as independent: "
         f"{verdict['verdict_pair_independent_ratio_1000']:.2f})"),
        ("Error of the nines' margin / its true spread, 1,000",
         verdict["verdict_nines_error_ratio_1000"], "0.9 to 1.15", lambda v: 0.9 <= v <= 1.15,
         f"{verdict['verdict_nines_error_ratio_1000']:.2f} (as independent: "
         f"{verdict['verdict_nines_independent_ratio_1000']:.2f})"),
        ("Two holes 0.3 apart exchanged, 1,000", verdict["verdict_swapped_caught_1000"],
         ">= 900 of 1,000", lambda v: v >= 900, f"{verdict['verdict_swapped_caught_1000']:.0f}"),
        ("The same within the triads, 1,000", verdict["verdict_swapped_in_triads_caught_1000"],
         ">= 900 of 1,000", lambda v: v >= 900,
         f"{verdict['verdict_swapped_in_triads_caught_1000']:.0f}"),
        ("Nines' orders reversed, 300 rounds", verdict["verdict_reversed_caught_300"],
         "1,000 of 1,000", lambda v: v == 1000, f"{verdict['verdict_reversed_caught_300']:.0f}"),
        ("Nines' orders reversed, 1,000 rounds", verdict["verdict_reversed_caught_1000"],
         "1,000 of 1,000", lambda v: v == 1000, f"{verdict['verdict_reversed_caught_1000']:.0f}"),
        ("Difficulty order, rounds call, 1,000", verdict["verdict_plain_order_by_rounds_1000"],
         "<= 10 of 1,000", lambda v: v <= 10,
         f"{verdict['verdict_plain_order_by_rounds_1000']:.0f} (rules: "
         f"{verdict['verdict_plain_order_changed_1000']:.0f})"),
        ("One verdict for seeds 1 to 10", verdict["verdict_seeds_agree"], "yes",
         lambda v: v == 1, "yes" if verdict["verdict_seeds_agree"] == 1 else "no"),
    ]
    print(f"Machine: {os.cpu_count()} cores")
    print(f"{'Figure':<36} {'Value':>38}  {'Target':<14} Met")
    all_met = True
    for name, value, target, check, shown in rows:
        if shown is None:
            shown = f"{value:.1f} MiB" if "memory" in name else f"{value:,.2f} us"
        met = "-" if check is None else ("yes" if check(value) else "NO")
        all_met &= met != "NO"
        print(f"{name:<36} {shown:>38}  {target:<14} {met}")
    return 0 if all_met else 1


if __name__ == "__main__":
    sys.exit(main())
