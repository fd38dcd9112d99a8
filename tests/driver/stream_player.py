#!/usr/bin/env python3
"""Plays one point of Rallyfield through the driver's --stream mode, as an outside program
would: it reads each dump, decides where the mouse goes and answers, line by line.

Usage: stream_player.py RALLYFIELD_EXECUTABLE
Exit status 0 when a point was decided with the player's paddle moved only by this program."""
import json
import subprocess
import sys

MAX_STEPS = 2400          # frames of 1/60 s: 60 s of game time at the match's pace


class Game:
    def __init__(self, executable):
        self.p = subprocess.Popen([executable, "--headless", "--stream", "--scene", "2", "--seed", "3"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def look(self):
        """One dump, read as soon as the game has written it."""
        self.send("dump")
        line = self.p.stdout.readline()
        if not line:
            raise SystemExit("the game ended before answering a dump")
        state = json.loads(line)
        objects = {o["name"]: o for o in state["objects"] if o["active"]}
        return state, objects

    def close(self):
        self.p.stdin.close()
        return self.p.wait(timeout=30)


def position(objects, name):
    return objects[name]["position"]


def score(objects):
    return int(objects["UserScore"]["text"]) + int(objects["AiScore"]["text"])


def main():
    game = Game(sys.argv[1])
    game.send("frames 2")
    _, objects = game.look()
    for button in ("Instructions/GotIt", "GameTutorial/Step1/OK"):
        if button.split("/")[-1] in objects:
            game.send("click " + button)

    # Learn how the mouse moves the racket: a step right and a step up the screen.
    mouse = [640.0, 500.0]
    game.send("pointer down %.1f %.1f" % tuple(mouse))
    game.send("frames 1")
    _, objects = game.look()
    x0, _, z0 = position(objects, "UserBat")
    game.send("pointer move %.1f %.1f" % (mouse[0] + 40, mouse[1]))
    game.send("frames 1")
    _, objects = game.look()
    dx_per_px = (position(objects, "UserBat")[0] - x0) / 40
    game.send("pointer move %.1f %.1f" % (mouse[0], mouse[1] - 20))
    game.send("frames 1")
    _, objects = game.look()
    dz_per_px = (position(objects, "UserBat")[2] - z0) / -20   # per pixel down the screen
    if abs(dx_per_px) < 1e-5 or abs(dz_per_px) < 1e-5:
        raise SystemExit("the mouse does not move the racket")
    mouse[1] -= 20

    last_ball = None
    phase = "back"
    for _ in range(MAX_STEPS):
        state, objects = game.look()
        if score(objects) > 0:
            print("point played after %.1f s of game time" % state["time"])
            return 0 if game.close() == 0 else 1
        ball = position(objects, "Ball")
        bat = position(objects, "UserBat")
        still = last_ball is not None and all(abs(a - b) < 1e-4 for a, b in zip(ball, last_ball))
        last_ball = ball
        if still and ball[2] < 0:
            # Our serve: behind the ball, then through it.
            want_x, want_z = ball[0], ball[2] - (0.5 if phase == "back" else -0.3)
            if phase == "back" and abs(bat[0] - want_x) < 0.05 and abs(bat[2] - want_z) < 0.05:
                phase = "through"
        else:
            phase = "back"
            want_x, want_z = ball[0], -2.75
        mouse[0] += max(-40, min(40, (want_x - bat[0]) / dx_per_px))
        mouse[1] += max(-40, min(40, (want_z - bat[2]) / dz_per_px))
        mouse[0] = max(0, min(1280, mouse[0]))
        mouse[1] = max(0, min(720, mouse[1]))
        game.send("pointer move %.1f %.1f" % tuple(mouse))
        game.send("frames 1")
    print("no point was decided")
    game.close()
    return 1


if __name__ == "__main__":
    sys.exit(main())
