#!/usr/bin/env python3
"""The main menu's frame time and CPU share in the staged game under a virtual display.

    bench/menu/menu_cpu.py GAME_DIR [--frames N] [--runs R]

Runs the game twice per round under xvfb-run with a scripted input that makes a
player, reaches the main menu (video background, particles), stays there for a
few frames or for N more frames, and exits. The difference between the two runs
is the menu alone: its wall time per frame and the CPU time of the game's
process (all its threads, the system's OpenGL ones included) as a share of one
core. The best of R rounds is shown.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

SCRIPT = """
wait_state 8
wait_frames 10
type Bench
key 28
wait_state 7
wait_frames {frames}
click 512 526
"""
WARM_FRAMES = 60
INNER_TIMEOUT = 120
ATTEMPTS = 3


def thread_times(pid):
    """CPU ticks of each live thread of the process, by thread name."""
    out = {}
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return out
    for tid in tids:
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        fields = stat[stat.rindex(")") + 2:].split()
        out[tid] = (name, int(fields[11]) + int(fields[12]))
    return out


def inner(game_dir, script):
    """Under the virtual display: the game once, its CPU time and wall time."""
    exe = os.path.join(game_dir, "vorn")
    start = time.monotonic()
    proc = subprocess.Popen([exe], cwd=game_dir)
    last = {}
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid == proc.pid:
            break
        if time.monotonic() - start > INNER_TIMEOUT:
            # No display (another virtual display took its number): the game
            # waits on its error box.
            proc.kill()
            proc.wait()
            print(json.dumps({"failed": True}))
            return
        last.update(thread_times(proc.pid))
        time.sleep(0.25)
    wall = time.monotonic() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    hz = os.sysconf("SC_CLK_TCK")
    main = sum(t for tid, (name, t) in last.items() if tid == str(proc.pid)) / hz
    print(json.dumps({"cpu": usage.ru_utime + usage.ru_stime, "wall": wall, "main_thread": main,
                      "threads": len(last), "exit": proc.returncode}))


def run_once(game_dir, frames):
    for _ in range(ATTEMPTS):
        result = run_attempt(game_dir, frames)
        if not result.get("failed"):
            return result
    raise RuntimeError("the game did not finish")


def run_attempt(game_dir, frames):
    with tempfile.TemporaryDirectory() as home:
        script = os.path.join(home, "menu.txt")
        with open(script, "w") as f:
            f.write(SCRIPT.format(frames=frames))
        # A runtime folder of its own: the single-instance lock of another
        # game on this machine must not end the run at once.
        env = dict(os.environ, VORN_INPUT_SCRIPT=script, XDG_DATA_HOME=home, HOME=home, XDG_RUNTIME_DIR=home,
                   SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11")
        out = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable,
                              os.path.abspath(__file__), "--inner", game_dir, script],
                             env=env, capture_output=True, text=True, timeout=600)
        for line in reversed(out.stdout.splitlines()):
            if line.startswith("{"):
                result = json.loads(line)
                if result.get("exit"):
                    result["failed"] = True
                return result
        raise RuntimeError("no result: " + out.stderr[-2000:])


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--inner":
        inner(sys.argv[2], sys.argv[3])
        return
    ap = argparse.ArgumentParser()
    ap.add_argument("game_dir")
    ap.add_argument("--frames", type=int, default=600)
    ap.add_argument("--runs", type=int, default=2)
    args = ap.parse_args()
    game = os.path.abspath(args.game_dir)
    best = None
    for _ in range(args.runs):
        short = run_once(game, WARM_FRAMES)
        long = run_once(game, WARM_FRAMES + args.frames)
        wall = long["wall"] - short["wall"]
        cpu = long["cpu"] - short["cpu"]
        main_cpu = long["main_thread"] - short["main_thread"]
        result = {"frame_ms": 1000 * wall / args.frames, "fps": args.frames / wall,
                  "cpu_share": cpu / wall, "main_thread_share": main_cpu / wall,
                  "threads": long["threads"]}
        if best is None or result["cpu_share"] < best["cpu_share"]:
            best = result
    print(f"main menu: {best['frame_ms']:.2f} ms a frame ({best['fps']:.1f} fps), "
          f"{100 * best['cpu_share']:.0f}% of one core "
          f"(main thread {100 * best['main_thread_share']:.0f}%, {best['threads']} threads)")


if __name__ == "__main__":
    main()
