#!/usr/bin/python3
"""The readout against numpy: lengths, shear, mirror, the rotation's axis,
angle and quaternion, and for random rotations the Euler angles of every
order, which must rebuild the matrix from the digits shown, and the gimbal
lock, which must show exactly where the middle angle is within 0.5 degrees
of a quarter turn. Usage: independent_check.py PROBE"""
import re
import subprocess
import sys

import numpy as np

AXES = {"X": 0, "Y": 1, "Z": 2}


def turn(degrees, axis):
    n = np.asarray(axis, dtype=float)
    n = n / np.linalg.norm(n)
    k = np.array([[0, -n[2], n[1]], [n[2], 0, -n[0]], [-n[1], n[0], 0]])
    t = np.radians(degrees)
    return np.eye(3) + np.sin(t) * k + (1 - np.cos(t)) * (k @ k)


def as_gl(m3):
    m = np.eye(4)
    m[:3, :3] = m3
    m[:3, 3] = (1.5, -2, 0.25)
    return m.astype(np.float32)


def parse(order, sections):
    """The readout's texts of one order as the fields the checks read."""
    r = {"order": order}
    axes = sections["axes"].splitlines()
    r["lengths"] = [line.split()[1] for line in axes[1:4]]
    r["angles"] = [line.split()[3] for line in axes[1:4]]
    r["sheared"] = "sheared: not all at 90" in axes
    det = next(line for line in axes if line.startswith("determinant "))
    r["determinant"] = det.split()[1].rstrip(":")
    r["mirrored"] = det.endswith(": mirrored")
    r["flat"] = det.endswith(": flat")
    rotation = sections["rotation"]
    r["rotation"] = not rotation.startswith("no rotation")
    if r["rotation"]:
        turn = re.search(r"turn (\S+) about\n\((.*)\)", rotation)
        r["angle"] = turn.group(1) if turn else "0"
        r["axis"] = turn.group(2).split(", ") if turn else None
        assert turn or "no turn" in rotation, rotation
        r["quaternion"] = re.search(r"quaternion \(w, x, y, z\)\n\((.*)\)", rotation).group(1).split(", ")
        euler = sections["euler"].splitlines()
        names_values = [part.split() for part in euler[0].split(", ")]
        assert "".join(n for n, _ in names_values) == order, euler
        r["euler"] = [v for _, v in names_values]
        r["gimbal_lock"] = euler[1:] == ["gimbal lock"]
    return r


def probe(program, matrices):
    lines = [" ".join(repr(float(e)) for e in m.T.flatten()) for m in matrices]
    out = subprocess.run([program], input="\n".join(lines) + "\n", capture_output=True, text=True, check=True).stdout
    readings, current, order, sections, section = [], {}, None, {}, None

    def close():
        if order:
            current[order] = parse(order, {k: "\n".join(v) for k, v in sections.items()})

    for line in out.splitlines():
        if line == "end" or line.startswith("order "):
            close()
            sections, section = {}, None
            if line == "end":
                readings.append(current)
                current, order = {}, None
            else:
                order = line.split()[1]
        elif line.startswith("--"):
            section = line[2:]
            sections[section] = []
        else:
            sections[section].append(line)
    assert len(readings) == len(matrices), "the probe read %d of %d matrices" % (len(readings), len(matrices))
    return readings


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def numbers(values):
    return np.array([float(v) for v in values])


def rebuild(order, angles):
    m = np.eye(3)
    for name, a in zip(order, angles):
        e = np.zeros(3)
        e[AXES[name]] = 1
        m = turn(a, e) @ m
    return m


def middle_angle(r, order):
    # r e_i = Rk Rj e_i, so e_k . r e_i = sin(b) e_k . (e_j x e_i).
    i, j, k = (np.eye(3)[AXES[n]] for n in order)
    s = (k @ r @ i) / (k @ np.cross(j, i))
    return np.degrees(np.arcsin(np.clip(s, -1, 1)))


def main():
    program = sys.argv[1]
    tilt = turn(30, (1, 2, 2))
    named = {
        "rotate, then scale": np.diag([2.0, 1, 1]) @ tilt,
        "scale, then rotate": tilt @ np.diag([2.0, 1, 1]),
        "mirror": np.diag([-1.0, 1, 1]),
        "quarter turn about Y": turn(90, (0, 1, 0)),
    }
    rng = np.random.default_rng(35)
    rotations = [turn(rng.uniform(-180, 180), rng.normal(size=3)) for _ in range(20)]
    quarters = []
    for _ in range(20):
        m = np.eye(3)
        for _ in range(3):
            m = turn(90 * rng.integers(0, 4), np.eye(3)[rng.integers(0, 3)]) @ m
        quarters.append(m)
    # Either side of the lock's edge, in every order.
    edges = [rebuild(order, (rng.uniform(-180, 180), middle, rng.uniform(-180, 180)))
             for order in ("XYZ", "XZY", "YXZ", "YZX", "ZXY", "ZYX") for middle in (89.3, 89.45, 89.55, -89.55, -89.45)]
    matrices = [as_gl(m) for m in list(named.values()) + rotations + quarters + edges]
    readings = probe(program, matrices)
    by_name = dict(zip(named, readings))

    r = by_name["rotate, then scale"]["XYZ"]
    lengths = np.linalg.norm(named["rotate, then scale"], axis=0)
    check(np.allclose(numbers(r["lengths"]), lengths, atol=0.005), "rotate, then scale: lengths %s" % r["lengths"])
    check(r["sheared"] and not r["rotation"], "rotate, then scale: not read as sheared")
    r = by_name["scale, then rotate"]["XYZ"]
    check(r["lengths"] == ["2", "1", "1"] and not r["sheared"], "scale, then rotate: %s" % r)
    check(r["angles"] == ["90", "90", "90"], "scale, then rotate: angles %s" % r["angles"])
    r = by_name["mirror"]["XYZ"]
    check(r["mirrored"] and r["determinant"] == "-1" and r["angle"] == "0", "mirror: %s" % r)
    r = by_name["quarter turn about Y"]["XYZ"]
    check(r["axis"] == ["0", "1", "0"] and r["angle"] == "90", "quarter turn: axis and angle %s" % r)
    check(r["quaternion"] == ["0.71", "0", "0.71", "0"], "quarter turn: quaternion %s" % r["quaternion"])

    locks = 0
    for m, reading in zip(matrices, readings):
        r3 = m[:3, :3].astype(float)
        r3 = r3 / np.linalg.norm(r3, axis=0)
        for order, r in reading.items():
            shown_numbers = [v for key in ("lengths", "angles", "axis", "quaternion", "euler") for v in r.get(key) or []]
            check("-0" not in shown_numbers, "%s: a residue reads -0: %s" % (order, r))
            if not r["rotation"] or r["mirrored"]:
                continue
            shown = numbers(r["euler"])
            error = np.abs(rebuild(order, shown) - r3).max()
            check(error <= 0.001, "%s: Euler angles %s rebuild within %.5f" % (order, r["euler"], error))
            locked = abs(90 - abs(middle_angle(r3, order))) <= 0.5
            locks += locked
            check(r["gimbal_lock"] == locked, "%s: gimbal lock %s, middle angle %.4f" %
                  (order, r["gimbal_lock"], middle_angle(r3, order)))
    # The quarter turns must have met the lock, or the check proves nothing.
    check(locks > 0, "no gimbal lock among the rotations")
    for f in failures:
        print("FAIL:", f)
    print("%d matrices, %d gimbal locks, %d failures" % (len(matrices), locks, len(failures)))
    return 1 if failures else 0


sys.exit(main())
