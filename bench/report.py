#!/usr/bin/env python3
"""Writes docs/performance.md from the results of bench/run-all.sh.

    bench/report.py PERF_DIR [SOAK_SUMMARY.json...] > docs/performance.md
"""
import datetime
import glob
import json
import os
import platform
import re
import subprocess
import sys


def machine():
    lscpu = subprocess.run(["lscpu"], capture_output=True, text=True).stdout
    model = re.search(r"Model name:\s*(.+)", lscpu)
    mem = next(int(l.split()[1]) for l in open("/proc/meminfo") if l.startswith("MemTotal:"))
    load = open("/proc/loadavg").read().split()[:3]
    return {"cpu": model.group(1).strip() if model else platform.processor(), "cores": os.cpu_count(),
            "memory_gib": mem / 1024 / 1024, "kernel": platform.release(), "load": " ".join(load)}


def benchmarks(perf):
    rows = {}
    for path in sorted(glob.glob(os.path.join(perf, "bench_*.json"))):
        data = json.load(open(path))
        exe = os.path.basename(path)[:-5]
        for b in data["benchmarks"]:
            if b.get("run_type") == "aggregate":
                continue
            rows[b["name"]] = dict(b, executable=exe)
    return rows


def fmt_time(b):
    t, unit = b["real_time"], b["time_unit"]
    ns = t * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[unit]
    if ns >= 1e6:
        return "%.2f ms" % (ns / 1e6)
    if ns >= 1e3:
        return "%.1f µs" % (ns / 1e3)
    return "%.0f ns" % ns


def ms_of(b):
    return b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[b["time_unit"]]


def verdict(value, goal):
    if value <= goal:
        return "met"
    return "missed by %.0f%% (%.3g over)" % ((value / goal - 1) * 100, value - goal)


def startup_rows(perf, w):
    """The start-up, sound and pointer table: termix beside its reference of the same run."""
    path, sound_path = os.path.join(perf, "startup.json"), os.path.join(perf, "sound.json")
    if not os.path.exists(path):
        return
    r = json.load(open(path))
    sound = json.load(open(sound_path)) if os.path.exists(sound_path) else None
    click_path = os.path.join(perf, "click.json")
    click = json.load(open(click_path)) if os.path.exists(click_path) else None
    ff, ck, pt, shot = r["first_frame"], r["check"], r["pointer"], r["screenshot"]
    med = lambda x, k="wall_ms": x[k]["median"]
    w("## Start-up, sound and pointer beside plain Qt")
    w("")
    w("Each figure alternates termix and its reference run by run (`bench/startup.py`, %d runs each;"
      " `bench/startup/click_to_sound`, %s trials). *Before* are the figures that opened the start-up work,"
      " measured on this machine under Xvfb before the dictionary, player, pointer and host changes, with a setup"
      " like this one but not the same scripts (its `paplay` took 2.8 ms where this one's takes about 5 ms; the"
      " old pull-mode player measured with this script took 21 ms). *Third round* are the figures this page held"
      " before the fourth round (the same scripts, an earlier run: whole-process times move by several ms with the"
      " load of this shared machine, so compare each figure with its reference of the same run)." %
      (ff["termix"]["wall_ms"]["runs"], sound["trials"] if sound else "no"))
    w("")
    w("| Figure | Before | Third round | Termix | Reference, same run | Goal | |")
    w("|---|---|---|---|---|---|---|")
    t, ref = med(ff["termix"]), med(ff["reference"])
    w("| first frame, sample lesson (`run --quit`, start to exit after the tool's first frame) | 98–121 ms | 73 ms (bare window 53 ms) |"
      " %.0f ms | bare Qt main window %.0f ms | ≤ 60 ms | %s |" % (t, ref, verdict(t, 60)))
    t, ref = med(ff["termix"], "rss_kib") / 1024, med(ff["reference"], "rss_kib") / 1024
    w("| peak resident memory, same runs | 67 MiB | 49.8 MiB | %.1f MiB | bare Qt %.1f MiB | ≤ 55 MiB | %s |" % (t, ref, verdict(t, 55)))
    big, one = med(ck["big"]), med(ck["one"])
    w("| `termix check`, 2,000 items / 1 item | 96 / 89 ms | 54 / 35 ms | %.0f / %.0f ms | — | ≤ 50 ms for 2,000 items | %s |" %
      (big, one, verdict(big, 50)))
    t, ref = med(ck["sample"]), med(ck["reference"])
    w("| `termix check` of the sample lesson against a Qt program that shows one label and quits (offscreen) |"
      " 85 vs 12 ms: 6.9× | 34 vs 14.2 ms: 2.4× | %.0f ms | %.1f ms: %.1f× | ≤ 3× | %s |" % (t, ref, t / ref, verdict(t / ref, 3)))
    if sound:
        t, ref = sound["termix_ms_median"], sound["paplay_ms_median"]
        w("| play request → first sample at the sink (private PulseAudio, monitor recorded) | 21 ms (the pull-mode player, this script) | 1.7 ms (`paplay` 5.6 ms) |"
          " %.1f ms | `paplay` %.1f ms | ≤ 5 ms | %s |" % (t, ref, verdict(t, 5)))
    if click:
        t, ref = click["click_ms_median"], click["paplay_ms_median"]
        w("| click on a phrase in the running host → first sample at the sink (xdotool click, %d trials) |"
          " 20.5 ms (paplay 2.8 ms) | 5.4 ms (`paplay` 4.8 ms) | %.1f ms | spawning `paplay` %.1f ms | ≤ 5 ms | %s |" %
          (click["heard_clicks"], t, ref, verdict(t, 5)))
    t, ref = pt["termix_us"]["median"], pt["reference_us"]["median"]
    w("| CPU per pointer move over the list (%d moves 3 ms apart, all threads) | 142 µs (plain Qt 91 µs) | 62 µs (QLabel 42 µs) | %.0f µs |"
      " QLabel of 16 links %.0f µs | ≤ 60 µs | %s |" % (pt["moves"], t, ref, verdict(t, 60)))
    cpu, wall = med(shot, "cpu_ms"), med(shot)
    w("| `run --screenshot F --quit`: CPU time in the run | 1.65 s in 2.7 s | 116 ms in 1.6 s | %.0f ms in %.1f s | — | no busy wait | %s |" %
      (cpu, wall / 1000, "met" if cpu < 0.15 * wall else "missed"))
    w("")
    w("How each figure is taken: the first frame is the wall time of `termix run LESSON --quit`, which now quits"
      " once the tool's window has been painted (an upper bound: it includes closing), with"
      " `TERMIX_AUDIO=null:instant`: Startup plays the first item and waits for it (about a second on a real"
      " device); the window is painted during that wait, at the same point as with the instant device, but the"
      " run could only quit after it. The reference is a main window with a menu bar and a label that"
      " quits after its first paint. Peak resident memory is wait4's `ru_maxrss` of the same runs. The sound figure"
      " is `Player::play` of a 16 kHz WAV to the first loud sample read from the null sink's monitor, beside"
      " spawning `paplay` on the same file; both include the monitor's own latency. The click figure"
      " (`bench/startup/click_sound.py`) is the whole path in the running host on the private server: from"
      " just before `xdotool click` on \"Good morning\" (the xdotool process start included, as the `paplay`"
      " spawn is in its reference) to the phrase file's first sample at the sink. The pointer figure is the CPU"
      " time of all threads (`/proc/PID/task/*/schedstat`) over xdotool moves 3 ms apart, a pixel at a time along"
      " three lines of the list, changing line every 40 px (so most moves stay on one link and some change it).")
    w("")
    w("What changed: only the phrase list's words are read from the dictionary (no index of its 134,000 words), the"
      " phone set comes from the acoustic model, and the engines are not torn down at exit (`TERMIX_FREE_AT_EXIT=1`"
      " frees them, for leak checkers; the soak's valgrind run sets it); the player writes the first block into the"
      " sink at once (push mode) and tops the 100 ms buffer up every 10 ms, so underrun protection stays; RivetText"
      " answers a pointer move inside the character of its last hit test without any work (`BM_PointerMoveAlongOneLink`"
      " below: 0.32 µs a move, against 0.57 µs with a hit test on every move; no paint, no allocation of ours). A"
      " whole move costs the same as in the plain QLabel: what remains is Qt's event delivery and the X connection,"
      " and the *before* figure's 142 µs was partly its method (its plain Qt widget took 91 µs, the QLabel here"
      " 48 µs); the host writes the recent-lessons list after the tool's first frame, and `--screenshot`/`--quit`"
      " wait in the event loop for that frame instead of spinning `processEvents`.")
    w("")
    w("Second round, on `check` (strace -c -f, perf with DWARF call graphs of the Release build): the checker"
      " checked every file a line names afresh, so the 2,000-item lesson opened the same few sounds with libsndfile"
      " 2,000 times and resolved the lesson folder's canonical path (six `readlink` calls) at each of them, some"
      " 89,000 system calls in all (25,200 `readlink`, 24,700 `read`, 22,200 `lseek`); the folder's path is now"
      " resolved once and each named file is checked once, its findings repeated at every line that names it (6,300"
      " system calls, 1,700 of them `readlink`; the 2,000-item check from 120 to 78 ms in hyperfine runs side by side"
      " on a loaded machine). The checker"
      " and the tool each look the phrase list's words up in the 134,000-line dictionary; the look-up now turns a"
      " line away on its first two bytes (3.5 to 2.2 ms a look-up of the sample's 48 words), which also shortens"
      " `Startup` on the way to the first frame. The checker only reads files, so it now runs on its own thread"
      " while the library loads and the tool starts headless (92 to 59 ms for 2,000 items, 53 to 49 ms for the"
      " sample, same runs), and headless runs no longer read the window icon. The first frame is where it was: on"
      " the main thread (perf, DWARF call graphs, under Xvfb) `QApplication` takes 15% of the samples, loading"
      " libtermix.so 13%, the host window 12% (its log pane, a `QPlainTextEdit`, is 5%), the tool's `Init` 19%"
      " (most of it `LoadSettings`, the pictures among it), `Startup` 23%, with the dictionary look-up (7%) still on"
      " the main thread; none of these is work the first frame can skip without moving the speech look-up off"
      " the main thread or the libraries into modules loaded on first use. Link options (`-Wl,-O1`,"
      " `-Bsymbolic-functions`, hidden visibility) were not tried this round: the version script already keeps"
      " libtermix.so's own symbols local, so little is to be had there.")
    w("")
    w("Why three goals were missed after the second round (perf of the Release build, main thread, DWARF call"
      " graphs; `LD_DEBUG=statistics`): the dynamic loader before `main` costs termix what it costs a bare Qt"
      " program (1.5 M cycles each; the program links only Qt Test and libsndfile more), `dlopen` of libtermix.so"
      " brought 37 more objects (85 initialised against 48, 21,114 relocations against 11,218): Qt Multimedia with"
      " PulseAudio and Qt Network about 3 ms, Qt Print Support 0.9 ms, PocketSphinx with BLAS, LAPACK and gfortran"
      " 1.1 ms, libsndfile with its codecs 0.6 ms; then the host window, the tool's `Init` (most of it"
      " `LoadSettings`, the pictures among it), `Startup` with the phrase list's dictionary pass on the main thread,"
      " and, in `check`, the painting of a window no one looks at.")
    w("")
    w("Third round (perf with DWARF call graphs, strace, `LD_DEBUG=statistics`; every change measured against the"
      " build before it in interleaved runs, and kept only where it helped):")
    w("")
    w("- The system's sound devices (Qt Multimedia, PulseAudio's client, Qt Network: 14 objects) and printing (Qt"
      " Print Support) are modules of their own, libtermix-audio.so and libtermix-print.so, opened on first use"
      " beside libtermix.so (docs/architecture.md): libtermix.so now needs 62 objects, not 77, and a run on the null"
      " device, as `check` and this page's first-frame runs are, never loads Qt Multimedia; with the system's"
      " devices, a player or recorder opens the module on a thread of its own when it is made, so the first click"
      " does not wait for it.")
    w("- `check` paints nothing: an application event filter drops the paint requests while the headless window is"
      " shown and the tool is checked (painting was 14% of its main thread; the findings are the same).")
    w("- The pronunciations the dictionary gave are kept in a memo in the user's cache folder"
      " (`$XDG_CACHE_HOME/termix`, one file per dictionary, dropped when the dictionary's size or time changes;"
      " `TERMIX_PRONUNCIATION_MEMO=0` keeps none), read on the model thread when the model loads: a lesson opened"
      " again looks its phrase words up without the pass over the 3 MB dictionary that was 7–8% of the main thread"
      " (the check of the sample 49 to 42 ms, same runs). The figures here are taken with the memo warm, as every"
      " start after a lesson's first is; a first start pays the pass as before.")
    w("- A picture named by several controls is decoded once (the last few decoded files are kept by their bytes:"
      " the sample's 800 KB form background was decoded three times), and the panels read their picture through"
      " the lesson-file opener like the other controls.")
    w("- libtermix.so is loaded on a thread of its own from before `QApplication` is made, beside it (`check` of the"
      " sample 47 to 44 ms, of the 2,000 items 62 to 58 ms, same runs), and the speech model starts loading as"
      " soon as that load is joined, once the application exists (`TermixHostPreload`, a host hook), not at the"
      " first `DllGetClassObject`. (Started on the loading thread itself, before `QApplication`, one `check` of a"
      " benchmark run was killed by a signal; 460 further runs did not repeat it; the likely cause,"
      " `QApplication`'s `setlocale` beside the model's parsing of numbers, cannot happen in this order.)"
      " `ConnectEngine` had waited 1.4–3 ms for the model in every run, run or check, and now"
      " finds it ready (0.01 ms).")
    w("- The host decodes a valid UTF-8 file whole before splitting it into lines, instead of one decoder a line"
      " (the 2,000-item lesson's 10,667 rule lines: a third less time in the split).")
    w("")
    w("The whole round against the second round's build, in runs alternating the two on a loaded machine (load"
      " average 8–9, 30 runs each): `check` of the sample 53 to 40 ms (the one-label program 15.7 ms), of the"
      " 2,000 items 71 to 56 ms, the first frame 91 to 77 ms (the bare window 52 ms); CPU time of the sample's"
      " `check` 66 to 58 ms, of the first frame 79 to 75 ms.")
    w("")
    w("Measured and not kept: the window icon read after the first frame instead of before it (Qt's image"
      " plugins are loaded before the first frame all the same, by the style's icons); a minimal fontconfig"
      " configuration for `check` (no change in CPU time); RivetText working out a new text's scroll range at its"
      " first paint instead of at once (the tool's `ParseRules` asks the list for the line of every item, which"
      " lays the whole list out anyway: no change); `--as-needed` and other link options (both the program and"
      " libtermix.so already name only what they use, and the version script keeps libtermix.so's own symbols"
      " local).")
    w("")
    ff_ref, ck_ref = med(ff["reference"]), med(ck["reference"])
    w("The machine's load moves every whole-process figure, the references' too: in this run the bare Qt window"
      " took %.0f ms and the one-label program %.1f ms, against 53 and 14.2 ms in the third round's run. Beside"
      " its reference of the same run, the first frame is %.2f× the bare window (1.37× in the third round, 1.74× in"
      " the second), the 2,000-item check %.1f× the one-label program (3.8×, 4.8×), and a pointer move %.2f× the"
      " QLabel's (1.49×, 1.08×)." %
      (ff_ref, ck_ref, med(ff["termix"]) / ff_ref, big / ck_ref, pt["termix_us"]["median"] / pt["reference_us"]["median"]))
    w("")
    w("The third round changed nothing on the pointer's path; run against the second round's build, 8 runs each"
      " alternating under the same load, the two took 54 and 56 µs a move (medians; single runs from 36 to 99 µs)."
      " On the click's path only the sound devices moved into their module, which the player opens on a thread of"
      " its own when it is made, long before the first click; the click figure and its `paplay` reference both"
      " move by a millisecond or two from run to run on this machine.")
    w("")
    w(FOURTH_ROUND)
    w("")
    w(FIFTH_ROUND)
    w("")
    w(SIXTH_ROUND)
    w("")
    # Whether the first frame and the check's ratio meet their goals depends on the machine's load
    # as much as on the code (the references move with it): the page says which did in this run.
    first, ratio = med(ff["termix"]), med(ck["sample"]) / med(ck["reference"])
    missed = ([] if first <= 60 else ["the first frame"]) + \
        ([] if ratio <= 3 else ["the sample's `check` against the one-label program (%.1f×)" % ratio])
    w(("In this run %s missed %s goal and the other rows met theirs. " % (" and ".join(missed), "its" if len(missed) == 1 else "their")
       if missed else "Every row met its goal in this run. ")
      + "Before the sixth round the two goals sat on either side of the machine's load (quiet, the first frame"
      " 59 ms and `check` 3.4× the one-label program; loaded, 71 ms and 2.6×). The one-label program itself takes"
      " 9–15 ms from run to run on this machine. After the sixth round, in four hyperfine sets of 60 runs each"
      " on a quiet machine (load average under 0.5), the sample's `check` took 26.8–27.5 ms against the"
      " reference's 9.2–10.8 ms: 2.5–2.9×, the closest to the goal when the reference is quickest (9.2 ms,"
      " 2.94×); on the loaded machine of the round's first run, 32 ms against 14.0 ms. Where the time goes now (%.0f ms first frame against the bare window's %.0f ms,"
      " %.0f ms for the 2,000-item `check` against %.0f ms for one item, in this run). " % (first, ff_ref, big, one)
      + STILL_MISSED)
    w("")


# The fourth round's changes and what each gave, measured in interleaved runs against the third round's build.
FOURTH_ROUND = (
    "Fourth round (perf with DWARF call graphs under Xvfb and offscreen, `LD_DEBUG=statistics`; each change measured"
    " against the third round's build in runs alternating the two, 20 runs each, on a machine at load average 8–14;"
    " the check and trace outputs are byte-identical to that build's on the sample and the 2,000-item lesson):\n\n"
    "- The recogniser (PocketSphinx with BLAS, LAPACK and gfortran) is a module of its own, libtermix-speech.so,"
    " built from the recognition core and the take thread behind a small interface (docs/architecture.md): loading"
    " libtermix.so brings 56 objects, not 62, and 3,300 fewer relocations (`LD_DEBUG=statistics`, 18,200 to 14,900"
    " for the library alone). The termix host opens the module on its loading thread right after libtermix.so,"
    " beside `QApplication`, where those libraries were loaded before; opened only later, on the model's thread"
    " (the first way tried), the first frame was up to 10 ms slower on the loaded machine in four of five"
    " alternating sets (the module's loading then competed with the window's start); with the early open this"
    " round's build took 125, 138 and 121 ms against the third round's 133, 130 and 120 ms (medians of three"
    " alternating sets). `ConnectEngine`"
    " finds module and model ready either way (0.03 ms median). What it gives is that a host or test that never"
    " recognises never loads PocketSphinx; termix's own start-up figures did not get better by it (see below).\n"
    "- RivetText's line numbers: `CharLine` is the visual line, after wrapping (the scale of `TopLine`), so the"
    " answer does depend on the layout in general; but a line of printable ASCII that the font has, whose"
    " characters' own advances (with 10% and one widest character to spare for kerning and hinting) fit the line's"
    " width, takes one line for certain. Such lines are now counted without laying them out, any other line is laid"
    " out on its own to count its lines, the layout proper is built paragraph by paragraph only as far as asked, and"
    " the scroll bar's range, which needs the whole text, waits for the first paint while the view is at the top."
    " `check` paints nothing, so it now lays none of the 2,000-item list out (the layout was 8–11% of all its"
    " samples; now under 1%): the 2,000-item `check` took 71, 66, 64, 67 and 77 ms against the third round's 81,"
    " 84, 82, 83 and 88 ms in five alternating sets, CPU time 107–136 ms against 118–148 ms. A unit test pins the line numbers before the layout to the laid-out"
    " ones on texts that fit, wrap, are not ASCII, or mix line ends, at two widths.\n"
    "- The speech panel made its four switches' looks (a picture read and decoded, or drawn) again at every state"
    " write, every feedback style write (four at `Init`) and every resize: some twenty times before the first"
    " frame for the same looks. Each switch's looks are now made again only when its state, size or picture folder"
    " changes (2.5% of the first frame's main thread before).\n\n"
    "- A crash found on the way: about one start in some hundred on the loaded machine (`check` and `run`, this"
    " round's build and, rarer, the third round's) was killed by SIGSEGV. Its core shows the host's loading thread"
    " inside `QLibrary::load`, whose first use registers Qt's plugin-loading logging category in the logging"
    " registry's map without a lock, while `QApplication` on the main thread registers the platform plugin"
    " loader's the same way (the cause of the third round's killed `check` too, not the locale). The host now"
    " opens libtermix.so with `dlopen` itself; 900 further starts did not crash.\n\n"
    "- RivetText's scroll range, which now waits for the first paint, was set inside the list's own paint, which"
    " asked the scroll bar for a second paint pass before the frame was done: 6–10 ms on the first frame (two"
    " alternating sets, 118 / 125 against 129 / 131 ms). It is now set when the window's paint pass starts (its"
    " update request), before anything is painted; a paint outside such a pass still sets it first.\n\n"
    "The whole round against the third round's build, alternating the two (20 runs a set, load average 7–9): the"
    " 2,000-item `check` 80 to 68 ms (CPU 135 to 114 ms; in an earlier set 110 to 97 ms), the sample's `check`"
    " 65 to 63 ms (the one-label program 21 ms); the first frame 110 / 110 / 101 / 113 / 103 / 101 ms against this"
    " round's 117 / 117 / 110 / 111 / 105 / 104 ms in six sets (the bare window 70–77 ms): 7–9 ms slower in the"
    " first three, between 2 ms faster and 3 ms slower in the last three, where the machine's load had eased."
    " Two builds of the same code differ by up to 8 ms in the same sets, so the first frame is where the third"
    " round left it, within this machine's noise. The speech module's own `dlopen` on the loading thread adds"
    " 830 relocations (17,743 against 16,915 in a `check`; the module's copies of the word and file readers and"
    " of the standard library's templates).\n\n"
    "Measured and not kept this round: reading the recent-lessons menu after the first frame (its cost is the"
    " process's first `QSettings`, which the window geometry needs before the first frame all the same); the"
    " speech module opened on the loading thread after the main thread was let go on (the preload asked"
    " meanwhile started once it was open): 115 / 106 / 109 ms against 111 / 105 / 104 ms with the open before"
    " it, no better.")

FIFTH_ROUND = (
    "Fifth round (perf with DWARF call graphs under Xvfb, main thread by phase): the host window's constructor"
    " listed the temporary folder for the folders of hosts that died before anything was shown; with"
    " `XDG_RUNTIME_DIR` unset that is the system's `/tmp`, which on this machine held some 1,600 entries, 21 of"
    " the window's 70 samples. The sweep now runs on a thread of its own as the host starts (joined when the"
    " window goes): against the build before it, 31 alternating runs on a machine slower than this page's run"
    " (the bare window 84 ms), 132 to 128 ms median (minimum 116 ms both). Where the rest of the main thread"
    " went, in the same profile: the loader before `main` 15%, `QApplication` with the platform plugin 13%, the"
    " host window 10% (the reports pane's `QPlainTextEdit` a third of it, which the first frame shows), the"
    " tool's `Init` 14% (the form's picture read and decoded 4%, the speech panel's looks 1.5%), `Startup` and"
    " the first paint 25%, the rest (the event loop, font look-ups outside these) about a quarter.")

SIXTH_ROUND = (
    "Sixth round (perf with DWARF call graphs and scheduler switches of the offscreen `check`, the main thread's"
    " phases timed in the process): the tool's `ConnectEngine` waited 4–5 ms for the speech model, which had"
    " become slower to load than the main thread was to reach it. The pronunciation memo in the user's cache"
    " folder keeps every word of every lesson opened with the dictionary (18,000 on this machine after the test"
    " and benchmark runs) and was parsed whole into a map at every start. Its lines are sorted by word, so it"
    " is now kept as text and searched (a binary search over the line starts) for the lesson's own words: a"
    " start no longer costs more for every lesson opened before it (the sample's `check` 38 to 32 ms in"
    " hyperfine runs of the two builds side by side). Then, on the main thread: the host window is made while"
    " the library still loads (it registers with the library when the lesson opens), and the speech model's"
    " load starts on the loading thread as soon as its module is open; fontconfig's configuration and font"
    " list (2.3 ms) are read on a thread of their own beside `QApplication`, joined before the window is made"
    " (the window 5.1 to 3.4 ms: its first text waited for them); the checker's thread is made before the"
    " library's loading begins (made while the loader mapped the speech module's libraries, creating the"
    " thread took 1.5 ms). These three against the memo change alone, 100 alternating runs: 33.5 to 32.8 ms."
    " Measured and not kept: naming a picture's format by its first bytes, so that Qt's reader does not load"
    " every image plugin to ask it: the style's own icons (the menu bar's, the document area's sub-windows')"
    " load every plugin on the main thread all the same, so the loading only moved there from the checker's"
    " thread (+1.8 ms); `check`'s window without menus (within the noise); leaving the window and the"
    " application to the system once a check's findings are printed (`_Exit`: 0.4–1 ms, not worth a second"
    " way out of the program). After this page's run: the decoded pictures kept for files named again are"
    " also found by the file's identity (device, inode, size and time, for a file last written more than a"
    " second before), so a file named by several controls is read once: the sample's 800 KB background is"
    " read twice in a `check` (the checker's read and the tool's), not three times.")

STILL_MISSED = (
    "The first frame under Xvfb (perf, DWARF call graphs; shares of all the process's samples, the main thread"
    " being about two thirds of them): the dynamic loader before `main`"
    " 10%, `QApplication` with its X connection 8%, the host window 5%, the tool's `Init` 10% (`LoadSettings`:"
    " the form's 800 KB picture, the fonts each control asks fontconfig for), `Startup` 13% (the list, the first"
    " item's sound and the speech panel), the painting itself 6%, with font loading (fontconfig matching, FreeType"
    " glyphs) spread through all of them; the bare window pays the loader, `QApplication` and a little painting"
    " only. None of what is left is work done twice or work the first frame does not need; what remains would"
    " need fewer fonts and pictures at the first frame, which the lesson's settings name. The 2,000-item `check`"
    " now spends its main thread on reading and cutting the 10,667 rule lines, the links of 2,000 items and the"
    " tool's `Init`. The click and pointer figures follow their references of the same run (see the table and the"
    " ratios above) and move by more than their margins from run to run on this machine; nothing on their paths"
    " changed this round.")


def main():
    perf = sys.argv[1]
    soak = {}
    for path in sys.argv[2:]:
        if os.path.exists(path):
            soak.update(json.load(open(path)))
    m = machine()
    b = benchmarks(perf)
    check = json.load(open(os.path.join(perf, "check.json")))
    window = json.load(open(os.path.join(perf, "window.json"))) if os.path.exists(os.path.join(perf, "window.json")) else None
    out = []
    w = out.append
    w("# Performance")
    w("")
    w("Measured by `bench/run-all.sh` (Release build in `build-bench/`) on %s." % datetime.date.today().isoformat())
    w("Machine: %s, %d cores, %.1f GiB memory, Linux %s; load average at the end of the run %s (the"
      " machine is shared with other builds, so whole-process times vary by some tens of ms)." %
      (m["cpu"], m["cores"], m["memory_gib"], m["kernel"], m["load"]))
    w("")
    w("Reproduce: `bench/run-all.sh` builds, runs every benchmark, timing and the soak run, and rewrites this page"
      " (`TERMIX_BENCH_SOAK=0` skips the soak run and keeps no soak figures, `TERMIX_BENCH_SPEECH=0` the recogniser"
      " benchmark). The soak run alone: `tools/soak.sh`.")
    w("")
    startup_rows(perf, w)
    w("## Goals")
    w("")
    w("| Figure | Goal | Measured | |")
    w("|---|---|---|---|")
    parse = b.get("BM_ParseRules")
    if parse:
        w("| parse of a 2,000-item lesson (rules to list text, links, rich text) | < 10 ms | %s | %s |" %
          (fmt_time(parse), verdict(ms_of(parse), 10)))
    move = b.get("BM_PointerMoveBetweenLinks")
    if move:
        w("| pointer move between two links of a full list, with the repaint | < 1 ms | %s | %s |" %
          (fmt_time(move), verdict(ms_of(move), 1)))
    cb = check["check_big"]
    w("| `termix check` on the 2,000-item lesson, whole process (median of %d) | < 150 ms | %.0f ms | %s |" %
      (cb["runs"], cb["median_ms"], verdict(cb["median_ms"], 150)))
    fs = check["first_show_sample"]
    w("| start to the tool's first `Show` (sample lesson, headless `termix play`, median) | < 150 ms | %.0f ms | %s |" %
      (fs["show_ms_median"], verdict(fs["show_ms_median"], 150)))
    if window:
        s = window["sample"]
        w("| peak resident size of `termix run lessons/sample` under xvfb-run, speech model loaded | ≤ 80 MiB | %.1f MiB | %s |" %
          (s["peak_rss_kib_max"] / 1024, verdict(s["peak_rss_kib_max"] / 1024, 80)))
        i = window["idle"]
        w("| CPU time of the shown window over %d s of idleness (all %d threads) | 0 | %.0f ms, %d context switches | %s |" %
          (i["seconds"], i["threads"], i["cpu_ms"], i["context_switches"], "met" if i["cpu_ms"] == 0 else "missed"))
    w("")
    w("The recogniser's model no longer holds up the start: the decoder starts with the acoustic model and an"
      " empty dictionary (about 17 ms on its own thread, started when the library installs its services), the"
      " phone set comes from the head of the model's `mdef`, and only the phrase list's words are looked up, in"
      " one pass over the dictionary file when the list is loaded (about 2.5 ms for the sample). A process that"
      " only prints its version takes %.0f ms." % check["version"]["median_ms"])
    w("")
    w("## Whole-process timings")
    w("")
    w("Timed with %s, %d runs after 2 warm-up runs; ms." % (check["check_sample"]["tool"], check["check_sample"]["runs"]))
    w("")
    w("| Command | median | mean ± σ | min | max |")
    w("|---|---|---|---|---|")
    for key, label in (("version", "`termix --version` (Qt start-up only)"), ("check_sample", "`termix check lessons/sample`"),
                       ("check_big", "`termix check` 2,000-item lesson")):
        r = check[key]
        w("| %s | %.0f | %.0f ± %.0f | %.0f | %.0f |" % (label, r["median_ms"], r["mean_ms"], r["stddev_ms"], r["min_ms"], r["max_ms"]))
    for key, label in (("first_show_sample", "sample lesson"), ("first_show_big", "2,000-item lesson")):
        r = check[key]
        w("| `termix play` init, startup, show: the `Show` trace line, %s | %.0f | | %.0f | |" % (label, r["show_ms_median"], r["show_ms_min"]))
    w("")
    w("The 2,000-item lesson is generated by `bench/make_big_lesson.py` into `build-bench/big-lesson/`: the"
      " sample's settings and folders, 2,000 items with a list text of 32,012 characters; `check` reports nothing on it.")
    if window:
        s = window["sample"]
        w("")
        w("`termix run lessons/sample --screenshot FILE --quit` under xvfb-run and `/usr/bin/time -v`, %d runs:"
          " screenshot written %.0f ms after the start (median; %.0f–%.0f), process ended at %.0f ms, peak resident"
          " size %.1f MiB (median %.1f). The host has no timing option; it takes the screenshot once the lesson is"
          " shown and no earlier than 1.5 s after opening it, so this time is an upper bound of the start-up, not the"
          " first-item figure (that is the `Show` line above)." %
          (s["runs"], s["shown_ms_median"], s["shown_ms_min"], s["shown_ms_max"], s["wall_ms_median"],
           s["peak_rss_kib_max"] / 1024, s["peak_rss_kib_median"] / 1024))
        i = window["idle"]
        w("")
        w("Idle: `termix run lessons/sample` under xvfb-run, 1 s after the window was shown, utime + stime of all"
          " threads from /proc/PID/task/*/stat over %d s: %.0f ms (clock tick %.0f ms), %d context switches in all"
          " threads, resident %.1f MiB." % (i["seconds"], i["cpu_ms"], i["tick_ms"], i["context_switches"], i["rss_kib"] / 1024))
    w("")
    w("## Benchmarks (Google Benchmark)")
    w("")
    w("Wall time per iteration. The Debian libbenchmark package warns that it was built as a debug library; that"
      " concerns the benchmark library's own bookkeeping, the code measured is the Release build.")
    w("")
    w("| Executable | Benchmark | Time | Counters |")
    w("|---|---|---|---|")
    skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations", "real_time",
            "cpu_time", "time_unit", "executable", "family_index", "per_family_instance_index", "aggregate_name",
            "aggregate_unit", "error_occurred", "error_message"}
    for name, r in b.items():
        counters = ", ".join("%s=%s" % (k, ("%.4g" % v) if isinstance(v, float) else v) for k, v in r.items() if k not in skip)
        if r.get("error_occurred"):
            counters = "ERROR: " + r.get("error_message", "")
        w("| %s | %s | %s | %s |" % (r["executable"], name, fmt_time(r), counters))
    w("")
    w("- `bench_load_settings`: `BM_InitAllSettings` is `CTermix::create()` and `Init` through the test doubles"
      " (recording decorators included, log off) with every key of the Form, Toolbar, Navigation and Client sections"
      " set (168 keys, four labels) and every file present; it fails if Init reports anything. `BM_LoadSettings` is"
      " `LoadSettings` again on a loaded window.")
    w("- `bench_conversions`: `CTermix::ParseColor` and the value conversions over small sets of typical and awkward"
      " texts (time per set; items_per_second per text).")
    w("- `bench_rich_text`: `CreateRTFText` of the real library for 1, 3 and 200 examples with non-ASCII text.")
    w("- `bench_parse_rules`, `bench_rivet`: the parser and the RivetText control (docs/rivet-text.md).")
    speech = os.path.join(perf, "speech.txt")
    if os.path.exists(speech):
        w("")
        w("## Recogniser (bench/speech/run.sh)")
        w("")
        w("```")
        w(open(speech).read().rstrip())
        w("```")
    if soak:
        w("")
        w("## Soak run (tools/soak.sh)")
        w("")
        w("Seeded scripts (`tests/soak/make_script.py`, seed 1) of learner actions on the sample lesson through"
          " `termix play --trace-controls` with `TERMIX_AUDIO=null:instant` and `TERMIX_PRINT_TO`: link clicks (button 1"
          " and 4), pointer enter/leave, play lists run to the end and started then stopped, print to PDF, translation"
          " on/off, practice/mic/recognition switches, playback, takes with espeak-ng phrases fed to the microphone"
          " (one not in the lesson), and Next on the navigation panel followed by `show`. `tests/soak/check_trace.py`"
          " splits the trace at a marker read before each action and fails when the window's last Enabled write"
          " at the start of the next action is false.")
        w("")
        w("| Run | Actions | Exit | Time | Peak resident | Resident at 10% / 50% / 100% of the actions | Left disabled |")
        w("|---|---|---|---|---|---|---|")
        for name, r in soak.items():
            by = r["rss_kib_by_actions"]
            keys = sorted(by, key=int)
            pts = [by[keys[0]], by[keys[4]], by[keys[-1]]]
            w("| %s | %d | %d | %.0f s | %.1f MiB | %s | %d of %d |" % (
                name, r["actions"], r["exit_code"], r["seconds"], r["peak_rss_kib"] / 1024,
                " / ".join("%.1f MiB" % (p / 1024) if p else "–" for p in pts), r["left_disabled"], r["actions"]))
        vg = [r for r in soak.values() if "valgrind" in r]
        for r in vg:
            v = r["valgrind"]
            w("")
            w("Valgrind memcheck, `--leak-check=full`, %d actions (suppressions in tests/soak/qt.supp cover only"
              " \"possibly lost\" blocks held by Qt, fontconfig and glib): definitely lost %s bytes in %s blocks,"
              " indirectly lost %s bytes, possibly lost %s bytes (after suppression), %s errors; peak resident size"
              " under valgrind is valgrind's own." % (
                  r["actions"], v.get("definitely_lost", {}).get("bytes", 0), v.get("definitely_lost", {}).get("blocks", 0),
                  v.get("indirectly_lost", {}).get("bytes", 0), v.get("possibly_lost", {}).get("bytes", 0), v.get("errors", "?")))
        w("")
        w("The cursor is not part of the trace (the host traces controls and libraries, not the cursor service), so"
          " the soak check covers the window's Enabled state only.")
    print("\n".join(out))


if __name__ == "__main__":
    main()
