#!/usr/bin/env python3
"""Drives one "GamePlay" level headless and writes the input it gave as an automation script
(axis changes at frames), the input plan that tests/replays/car/level-NN.replay is recorded from:

    python3 tools/gameplay_drive.py LEVEL SCRIPT [TOP_SPEED [LANE]] [--game BUILD/stuntgame] [--steer-step S]
    BUILD/stuntgame --headless --scene GamePlay --script SCRIPT --record REPLAY

The driver holds the throttle up to TOP_SPEED (m/s, default 30; above it, it lets the throttle
go rather than brake, which tips a car steering at speed), keeps the road's middle, moves LANE
metres (default 3.5) to the side past each moving obstacle, and is back in the middle well before
a bridge; its steering moves in steps of S (default 0.02; a coarser step makes fewer changes and
a smaller replay, where the level allows it). It reads the level's obstacles and bridges from templates/track/CarLevels.json and the
car's position from the game every 3 frames. The run is deterministic, so the recorded replay rides
the same line. It exits 1 when the car did not reach the finish.
"""
import json
import os
import subprocess
import sys

STEP = 3             # frames between looks at the car
FRAME = 1.0 / 60.0
HOLD_STRAIGHT = 200  # frames of the start countdown: nothing to steer yet
MOVING = ("Slider", "Spinner", "Pendulum")
# Steer per m/s of sideways speed off the wanted one: the cars' steer limit falls with the speed
# (their cornering grip), so at speed the same steer bends the path less and the driver asks more.
STEER_GAIN = 0.2


def course(assets, level):
    """(x of each moving obstacle, (start, end) of each bridge) of the level."""
    levels = json.load(open(os.path.join(assets, "templates/track/CarLevels.json")))["object"]["children"]
    hazards, bridges = [], []
    for o in levels[level]["children"]:
        name, x = o["name"], o["position"][0]
        if any(k in name for k in MOVING) and not name.endswith(("Arm", "Weight")):
            hazards.append(x)
        if "Bridge" in name:
            length = o["components"][0]["fields"]["size"][0]
            bridges.append((x - length / 2, x + length / 2))
    return hazards, bridges


def lane(x, hazards, bridges, side):
    if any(a - 35 <= x <= b + 2 for a, b in bridges):
        return 0.0
    if any(h - 75 <= x <= h + 6 for h in hazards):
        return side
    return 0.0


class Game:
    def __init__(self, binary, assets, level):
        self.p = subprocess.Popen([binary, "--headless", "--assets", assets, "--data-dir", "/tmp/gameplay-drive-%d" % level,
                                   "--scene", "GamePlay", "--script", "-"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def ask(self, line):
        self.send(line)
        for answer in self.p.stdout:
            if answer.startswith("{"):
                return json.loads(answer)["value"]
        raise SystemExit("the game ended")

    def close(self):
        self.p.stdin.close()
        self.p.wait()


def drive(game, level, hazards, bridges, top_speed, side, steer_step):
    script = ["set static CanvesController.ModeSelection Env01",
              "set static LevelSelectionEnv01.LevelIsMonster %d" % level]
    for line in script:
        game.send(line)
    axes, waited, last = {}, 0, None

    def set_axis(name, value):
        nonlocal waited
        if axes.get(name) == value:
            return
        if waited:
            script.append("frames %d" % waited)
            waited = 0
        axes[name] = value
        script.append("axis %s %g" % (name, value))
        game.send(script[-1])

    for frame in range(0, 60 * 200, STEP):
        pos = game.ask("get position Red Racer Car")
        if game.ask("get static BodyTriggerFail.finish"):
            script.append("frames %d" % (waited + 120))
            return script, True
        if abs(pos[2]) > 6 or pos[1] < -3:  # off the road
            break
        if last:
            vx, vz = ((p - q) / (STEP * FRAME) for p, q in ((pos[0], last[0]), (pos[2], last[2])))
            wanted = max(-4.0, min(4.0, -0.8 * (pos[2] - lane(pos[0], hazards, bridges, side))))
            steer = 0.0 if frame < HOLD_STRAIGHT else max(-1.0, min(1.0, STEER_GAIN * (vz - wanted)))
            set_axis("Horizontal", round(round(steer / steer_step) * steer_step, 6))
            set_axis("Vertical", 1.0 if vx < top_speed else 0.0)
        else:
            set_axis("Vertical", 1.0)
        last = pos
        game.send("frames %d" % STEP)
        waited += STEP
    return script, False


def main(argv):
    def option(name, default):
        nonlocal argv
        if name not in argv:
            return default
        i = argv.index(name)
        value = argv[i + 1]
        argv = argv[:i] + argv[i + 2:]
        return value

    binary = option("--game", "build/stuntgame")
    steer_step = float(option("--steer-step", "0.02"))
    level, out = int(argv[0]), argv[1]
    top_speed = float(argv[2]) if len(argv) > 2 else 30.0
    side = float(argv[3]) if len(argv) > 3 else 3.5
    assets = "assets"
    hazards, bridges = course(assets, level)
    game = Game(binary, assets, level)
    script, finished = drive(game, level, hazards, bridges, top_speed, side, steer_step)
    game.close()
    head = "# Level %d: up to %g m/s, %g m to the side past moving obstacles (tools/gameplay_drive.py%s)\n"
    step = "" if steer_step == 0.02 else ", --steer-step %g" % steer_step
    open(out, "w").write(head % (level + 1, top_speed, side, step) + "\n".join(script) + "\n")
    print("level %d: %s" % (level + 1, "finished" if finished else "did not finish"))
    return 0 if finished else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
