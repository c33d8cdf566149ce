#!/usr/bin/env python3
"""Drives one "GamePlay" level headless and writes the input it gave as an automation script
(axis changes at frames), the input plan that tests/replays/car/level-NN.replay is recorded from:

    python3 tools/gameplay_drive.py LEVEL SCRIPT [TOP_SPEED [LANE]] [--game BUILD/stuntgame] [--steer-step S] [--tilt]
    BUILD/stuntgame --headless --scene GamePlay --script SCRIPT --record REPLAY

The driver holds the throttle up to TOP_SPEED (m/s, default 30; above it, it lets the throttle
go rather than brake, which tips a car steering at speed), keeps the road's middle, moves LANE
metres (default 3.5) to the side past each moving obstacle, lines up with the opening of each
gate and with each bridge well before it; its steering moves in steps of S (default 0.02; a
coarser step makes fewer changes and a smaller replay, where the level allows it). With --tilt,
while the car is in the air it holds the on-screen "TILT <" or "TILT >" button (a touch on it,
as a finger would) to bring the car's pitch to the slope it will land on; without it the car
flies as the kicker threw it. It reads the level's road, obstacles, gates and bridges from
templates/track/CarLevels.json and the car's position and pitch (from its body zone's front and
back) from the game every 3 frames. The run is deterministic, so the recorded replay rides the
same line. It exits 1 when the car did not reach the finish.
"""
import json
import math
import os
import subprocess
import sys

STEP = 3             # frames between looks at the car
FRAME = 1.0 / 60.0
HOLD_STRAIGHT = 200  # frames of the start countdown: nothing to steer yet
MOVING = ("Slider", "Spinner", "Pendulum")
# A sweeper crosses the whole road: the driver passes on the side it will not be on.
SWEEPER_CLEARANCE = 2.9  # metres between the car's lane and the block's middle
# Steer per m/s of sideways speed off the wanted one: the cars' steer limit falls with the speed
# (their cornering grip), so at speed the same steer bends the path less and the driver asks more.
STEER_GAIN = 0.2


# The on-screen tilt buttons, by the name their presses pass: a touch goes to the middle of each.
TILT_BUTTONS = {"Left": "Tilt Left", "Right": "Tilt Right"}
HALF_ROAD = 5.0
# Higher than this over the road below (the body zone's middle stands 0.85 m over it on the
# wheels), or over no road at all, the car is in the air.
AIRBORNE = 1.4
RIDE_HEIGHT = 0.85


class Course:
    """What the driver needs to know of a level: the x of each moving obstacle, each bridge as
    (start, end, z of its middle), each gate as (x, z of its opening), and the road's surfaces as
    (start, end, centre x, top at the centre, slope) to tell when the car is in the air."""

    def __init__(self, assets, level):
        levels = json.load(open(os.path.join(assets, "templates/track/CarLevels.json")))["object"]["children"]
        self.hazards, self.bridges, self.gates, self.surfaces, self.sweepers = [], [], [], [], []
        for o in levels[level]["children"]:
            name, (x, y, z) = o["name"], o["position"]
            if any(k in name for k in MOVING) and not name.endswith(("Arm", "Weight")):
                self.hazards.append(x)
            if "Sweeper" in name:
                motion = next(c["fields"] for c in o["components"] if c["class"] == "SinMovement")
                self.sweepers.append((x, z, motion["speed"], motion["magnitude"]))
            if "Gate" in name:
                width = o["components"][0]["fields"]["size"][2]
                wall = (z - width / 2, z + width / 2)
                opening = (wall[1], HALF_ROAD) if wall[1] < HALF_ROAD - 0.5 else (-HALF_ROAD, wall[0])
                self.gates.append((x, sum(opening) / 2))
            if o.get("tag") == "Ground" and "components" in o:
                size = o["components"][0]["fields"]["size"]
                angle = math.radians((o.get("rotation") or [0, 0, 0])[2])
                half = size[0] / 2 * math.cos(angle)
                self.surfaces.append((x - half, x + half, x, y + size[1] / 2 / math.cos(angle), math.tan(angle)))
                if "Bridge" in name:
                    self.bridges.append((x - half, x + half, z))

        self.lowest = min(top for a, b, centre, top, slope in self.surfaces)

    def lane(self, x, side, t=0.0, vx=0.0):
        """The z to keep at x, `t` seconds into the level at `vx` m/s. Past a sweeper the side away
        from where the block will be on arrival; `side` is the lane taken before, kept while it
        stays clear."""
        for sx, z, speed, magnitude in self.sweepers:
            if sx - 75 <= x <= sx + 4:
                arrival = t + max(0.0, sx - x) / max(vx, 5.0)
                block = z + magnitude * math.sin(speed * arrival)
                return side if abs(block - side) > SWEEPER_CLEARANCE else -side
        for a, b, z in self.bridges:
            if a - (35 if z == 0 else 60) <= x <= b + 2:
                return z
        for g, z in self.gates:
            if g - 70 <= x <= g + 3:
                return z
        if any(h - 75 <= x <= h + 6 for h in self.hazards):
            return side
        return 0.0

    def sweeping(self, x):
        return any(sx - 75 <= x <= sx + 4 for sx, z, speed, magnitude in self.sweepers)

    def road_under(self, x):
        """The top of the highest road surface at x, or None over a gap."""
        tops = [top + (x - centre) * slope for a, b, centre, top, slope in self.surfaces if a <= x <= b]
        return max(tops) if tops else None

    def slope_at(self, x):
        """The slope (degrees) of the highest road surface at x."""
        under = [s for s in self.surfaces if s[0] <= x <= s[1]]
        if not under:
            return 0.0
        top = max(under, key=lambda s: s[3] + (x - s[2]) * s[4])
        return math.degrees(math.atan(top[4]))

    def landing_slope(self, x, height, vx, vy):
        """The slope (degrees) of the road where a car in the air at (x, height) moving at
        (vx, vy) comes down, its flight followed in steps of 0.05 s for up to 6 s."""
        for _ in range(120):
            vy -= 9.81 * 0.05
            x, height = x + vx * 0.05, height + vy * 0.05
            road = self.road_under(x)
            if road is not None and height - road <= RIDE_HEIGHT and vy < 0:
                return self.slope_at(x)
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


def body_zone(game):
    """The height of the middle of the car's body zone and its pitch in degrees (nose up > 0)."""
    front, back = game.ask("get position Red Racer Front"), game.ask("get position Red Racer Back")
    pitch = math.degrees(math.atan2(front[1] - back[1], math.hypot(front[0] - back[0], front[2] - back[2])))
    return (front[1] + back[1]) / 2, pitch


def drive(game, level, course, top_speed, side, steer_step, tilt):
    script = ["set static CanvesController.ModeSelection Env01",
              "set static LevelSelectionEnv01.LevelIsMonster %d" % level]
    for line in script:
        game.send(line)
    axes, waited, last, held, last_pitch, passing, last_height = {}, 0, None, None, None, side, None
    fingers = {}
    for button, name in TILT_BUTTONS.items():
        x, y, w, h = game.ask("get rect " + name)
        fingers[button] = (round(x + w / 2), round(y + h / 2))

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

    def hold_tilt(button):
        nonlocal waited, held
        if held == button:
            return
        if waited:
            script.append("frames %d" % waited)
            waited = 0
        for phase, which in (("ended", held), ("began", button)):
            if which:
                script.append("touch 0 %s %d %d" % ((phase,) + fingers[which]))
                game.send(script[-1])
        held = button

    for frame in range(0, 60 * 200, STEP):
        pos = game.ask("get position Red Racer Car")
        if tilt:
            height, pitch = body_zone(game)
            road = course.road_under(pos[0])
            button = None
            if road is None or height - road > AIRBORNE:
                # Where the pitch will be in a quarter second: the tilt acts fast and overshoots.
                ahead = pitch + (pitch - last_pitch) / (STEP * FRAME) * 0.25 if last_pitch is not None else pitch
                vx = (pos[0] - last[0]) / (STEP * FRAME) if last else 20.0
                vy = (height - last_height) / (STEP * FRAME) if last_height is not None else 0.0
                wanted = course.landing_slope(pos[0], height, vx, vy)
                # Pressed 3 degrees off, held until half a degree off: fewer presses, a smaller replay.
                error = ahead - wanted
                if held == "Right" and error > 0.5 or held is None and error > 3.0:
                    button = "Right"
                elif held == "Left" and error < -0.5 or held is None and error < -3.0:
                    button = "Left"
            hold_tilt(button)
            last_pitch, last_height = pitch, height
        if game.ask("get static BodyTriggerFail.finish"):
            script.append("frames %d" % (waited + 120))
            return script, True
        if abs(pos[2]) > 6 or pos[1] < course.lowest - 3:  # off the road
            break
        if last:
            vx, vz = ((p - q) / (STEP * FRAME) for p, q in ((pos[0], last[0]), (pos[2], last[2])))
            lane = course.lane(pos[0], passing, frame * FRAME, vx)
            if course.sweeping(pos[0]):
                passing = lane
            wanted = max(-4.0, min(4.0, -0.8 * (pos[2] - lane)))
            steer = 0.0 if frame < HOLD_STRAIGHT else max(-1.0, min(1.0, STEER_GAIN * (vz - wanted)))
            steer = round(round(steer / steer_step) * steer_step, 6)
            # A step either way of the steer held is noise: keeping it keeps the replay small.
            if abs(steer - axes.get("Horizontal", 0.0)) > 1.5 * steer_step or steer == 0.0:
                set_axis("Horizontal", steer)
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

    tilt = "--tilt" in argv
    argv = [a for a in argv if a != "--tilt"]
    binary = option("--game", "build/stuntgame")
    steer_step = float(option("--steer-step", "0.02"))
    level, out = int(argv[0]), argv[1]
    top_speed = float(argv[2]) if len(argv) > 2 else 30.0
    side = float(argv[3]) if len(argv) > 3 else 3.5
    assets = "assets"
    game = Game(binary, assets, level)
    script, finished = drive(game, level, Course(assets, level), top_speed, side, steer_step, tilt)
    game.close()
    head = "# Level %d: up to %g m/s, %g m to the side past moving obstacles (tools/gameplay_drive.py%s)\n"
    options = ("" if steer_step == 0.02 else ", --steer-step %g" % steer_step) + (", --tilt" if tilt else "")
    open(out, "w").write(head % (level + 1, top_speed, side, options) + "\n".join(script) + "\n")
    print("level %d: %s" % (level + 1, "finished" if finished else "did not finish"))
    return 0 if finished else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
