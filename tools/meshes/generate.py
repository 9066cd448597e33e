#!/usr/bin/env python3
"""Writes the DirectX .x text meshes of the two models.

Axes are the scene's left-handed ones (x toward the vernal equinox, y toward the north
pole, z toward RA 6h). Direct3D culls faces that are counter-clockwise as seen, so every
face is listed clockwise when looked at from outside the solid: with the usual cross
product formula, (b - a) x (c - a) then points outward.

Usage: generate.py [REPO_ROOT]   (default: two folders above this file)
"""

import math
import os
import sys

HEADER = "xof 0302txt 0032\n"


def fmt(v):
    # Fixed precision keeps the output byte-identical from run to run; -0 is folded.
    s = "%.6f" % v
    return "0.000000" if s == "-0.000000" else s


def vec(v):
    return ";".join(fmt(c) for c in v) + ";"


def write_x(path, name, vertices, faces, normals=None, normal_faces=None,
            uvs=None, comment=None):
    """vertices: [(x, y, z)], faces: [(i, j, k, ...)] clockwise from outside.
    normals/normal_faces default to one normal per vertex (smooth shading)."""
    if normals is None:
        normals = [n for n in vertices]
        normal_faces = faces
    out = [HEADER]
    if comment:
        out.append("// %s\n" % comment)
    out.append("\nMesh %s {\n" % name)
    out.append(" %d;\n" % len(vertices))
    out.append(",\n".join(" " + vec(v) for v in vertices) + ";\n")
    out.append(" %d;\n" % len(faces))
    out.append(",\n".join(" %d;%s;" % (len(f), ",".join(str(i) for i in f))
                          for f in faces) + ";\n")
    out.append("\n MeshNormals {\n  %d;\n" % len(normals))
    out.append(",\n".join("  " + vec(n) for n in normals) + ";\n")
    out.append("  %d;\n" % len(normal_faces))
    out.append(",\n".join("  %d;%s;" % (len(f), ",".join(str(i) for i in f))
                          for f in normal_faces) + ";\n }\n")
    if uvs is not None:
        out.append("\n MeshTextureCoords {\n  %d;\n" % len(uvs))
        out.append(",\n".join("  %s;%s;" % (fmt(u), fmt(v)) for u, v in uvs) + ";\n }\n")
    out.append("\n MeshMaterialList {\n  1;\n  %d;\n" % len(faces))
    out.append(",\n".join("  0" for _ in faces) + ";\n")
    out.append("  Material {\n   1.000000;1.000000;1.000000;1.000000;;\n"
               "   0.000000;\n   0.000000;0.000000;0.000000;;\n"
               "   0.000000;0.000000;0.000000;;\n  }\n }\n}\n")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("".join(out))


def unit(lat, lon):
    """Unit vector at latitude/longitude (radians), longitude measured from +x toward +z."""
    return (math.cos(lat) * math.cos(lon), math.sin(lat), math.cos(lat) * math.sin(lon))


def lat_lon_grid(radius, slices, stacks, lat_min=-math.pi / 2):
    """Vertices on a (slices + 1) x (stacks + 1) grid from latitude lat_min up to the north
    pole. The seam column is doubled so that u runs from 0 to 1 without a jump; poles
    carry one vertex per column for the same reason. Returns vertices, normals, uvs and
    the clockwise-from-outside triangles."""
    vertices, normals, uvs = [], [], []
    for j in range(stacks + 1):
        lat = lat_min + (math.pi / 2 - lat_min) * j / stacks
        for i in range(slices + 1):
            lon = -math.pi + 2 * math.pi * i / slices
            n = unit(lat, lon)
            if abs(abs(lat) - math.pi / 2) < 1e-12:
                n = (0.0, math.copysign(1.0, lat), 0.0)
            vertices.append(tuple(radius * c for c in n))
            normals.append(n)
            # Equirectangular map: west edge (longitude -180) at u = 0, north at v = 0.
            uvs.append((i / slices, 0.5 - lat / math.pi))
    faces = []
    row = slices + 1
    from_south_pole = abs(lat_min + math.pi / 2) < 1e-12
    for j in range(stacks):
        for i in range(slices):
            a = j * row + i          # south-west corner of the cell
            b = a + 1                # south-east
            c = a + row              # north-west
            d = c + 1                # north-east
            # Cells touching a pole have one edge shrunk to a point: keep one triangle.
            if j == stacks - 1:
                faces.append((a, c, b))
            elif j == 0 and from_south_pole:
                faces.append((a, c, d))
            else:
                faces += [(a, c, d), (a, d, b)]
    # Put every face clockwise from outside (cross product outward), as Direct3D wants.
    fixed = []
    for f in faces:
        p = [vertices[k] for k in f]
        e1 = [p[1][t] - p[0][t] for t in range(3)]
        e2 = [p[2][t] - p[0][t] for t in range(3)]
        cr = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
              e1[0] * e2[1] - e1[1] * e2[0])
        centre = [sum(q[t] for q in p) / 3 for t in range(3)]
        if sum(cr[t] * centre[t] for t in range(3)) < 0:
            f = (f[0], f[2], f[1])
        fixed.append(f)
    return vertices, normals, uvs, fixed


def sphere(path, name, radius, slices, stacks, comment, with_uv=True):
    v, n, uv, f = lat_lon_grid(radius, slices, stacks)
    write_x(path, name, v, f, n, f, uv if with_uv else None, comment)


def dome(path, radius, slices, stacks):
    """Day-side half of the sky: the hemisphere y >= 0 (skyFrame turns +y to the sun)."""
    v, n, uv, f = lat_lon_grid(radius, slices, stacks, lat_min=0.0)
    write_x(path, "sky", v, f, n, f, None,
            "day-side sky dome, radius %g before the mesh scale" % radius)


def base_disc(path, radius, slices):
    """The flat base that closes the dome, facing away from the sun (-y)."""
    vertices = [(0.0, 0.0, 0.0)]
    for i in range(slices):
        lon = -math.pi + 2 * math.pi * i / slices
        vertices.append((radius * math.cos(lon), 0.0, radius * math.sin(lon)))
    faces = []
    for i in range(slices):
        a, b = 1 + i, 1 + (i + 1) % slices
        # Seen from below (-y) this runs clockwise, so the face is front toward -y.
        faces.append((0, a, b))
    # Check the rule the same way as for the closed meshes: normal must point to -y.
    p0, p1, p2 = (vertices[k] for k in faces[0])
    e1 = [p1[t] - p0[t] for t in range(3)]
    e2 = [p2[t] - p0[t] for t in range(3)]
    ny = e1[2] * e2[0] - e1[0] * e2[2]
    if ny > 0:
        faces = [(f[0], f[2], f[1]) for f in faces]
    write_x(path, "skz", vertices, faces, [(0.0, -1.0, 0.0)],
            [(0, 0, 0) for _ in faces], None,
            "base of the sky dome, radius %g before the mesh scale" % radius)


def cube(path, half):
    """The season marker: a cube with flat faces, 4 vertices per face."""
    sides = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 1, 0), (0, 0, -1)),
             ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (0, 0, -1), (1, 0, 0)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
    vertices, faces, normals, nfaces = [], [], [], []
    for k, (nrm, s, t) in enumerate(sides):
        base = len(vertices)
        for ds, dt in ((-1, -1), (-1, 1), (1, 1), (1, -1)):
            vertices.append(tuple(half * (nrm[c] + ds * s[c] + dt * t[c]) for c in range(3)))
        quad = [base, base + 1, base + 2, base + 3]
        p = [vertices[q] for q in quad[:3]]
        e1 = [p[1][c] - p[0][c] for c in range(3)]
        e2 = [p[2][c] - p[0][c] for c in range(3)]
        cr = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
              e1[0] * e2[1] - e1[1] * e2[0])
        if sum(cr[c] * nrm[c] for c in range(3)) < 0:
            quad.reverse()
        faces += [(quad[0], quad[1], quad[2]), (quad[0], quad[2], quad[3])]
        normals.append(tuple(float(c) for c in nrm))
        nfaces += [(k, k, k), (k, k, k)]
    uvs = []
    for _ in sides:
        uvs += [(0.0, 1.0), (0.0, 0.0), (1.0, 0.0), (1.0, 1.0)]
    write_x(path, "rira", vertices, faces, normals, nfaces, uvs,
            "season marker cube, half edge %g" % half)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..")
    data = os.path.join(root, "data")
    pn = os.path.join(data, "planet_names")
    # The celestial sphere: radius 50; 3 degree facets keep every chord, diagonals too,
    # within half a pixel of the outline at full-screen size (radius about 415 pixels).
    sphere(os.path.join(pn, "vorel.x"), "vorel", 50.0, 120, 60,
           "celestial sphere shell, radius 50", with_uv=False)
    # The earth: 0.06 of 5.5 (0.33) in the normal view, 51 times that (16.8, a third of
    # the sphere) when projected onto the sphere.
    sphere(os.path.join(pn, "sphere2.x"), "earth", 5.5, 72, 36,
           "earth, radius 5.5 before the mesh scale")
    # The sky: scaled by 0.0066, and by 100 more when projected: 75.7576 x 0.66 = 50.
    sky_radius = 50.0 / 0.66
    dome(os.path.join(pn, "sky.x"), sky_radius, 120, 30)
    base_disc(os.path.join(pn, "skz.x"), sky_radius, 120)
    # Season markers: 2.0 wide after the 0.8 scale, 0.4 for the two small ecliptic marks.
    cube(os.path.join(pn, "rira.x"), 1.25)
    cube(os.path.join(data, "rira.x"), 1.25)
    # Bodies of the solar-system model: a unit sphere scaled per body.
    sphere(os.path.join(data, "xbmp", "planet.x"), "planet", 1.0, 64, 32,
           "unit sphere for the planets")


if __name__ == "__main__":
    main()
