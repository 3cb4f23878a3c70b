// "data.c": the scene as one C function that redraws it with GL and GLUT.
#include <cmath>
#include <cstdio>

#include "persistence/internal.h"
#include "scene/scene.h"

namespace {

const char* const HEADER =
    "/*\n  data.c\n  generated automatically by the application Vantrel\n*/\n\n#include <GL/glut.h>\n";

bool writeTransformation(FILE* out, const Transformation& t) {
    double x = t.x, y = t.y, z = t.z;
    switch (t.type) {
    case TRANSLATE: return fprintf(out, "    glTranslatef(%.3f,%.3f,%.3f);\n", x, y, z) >= 0;
    case ROTATE: return fprintf(out, "    glRotatef (%.3f,%.3f,%.3f,%.3f);\n", double(t.angle), x, y, z) >= 0;
    case SCALE: return fprintf(out, "    glScalef (%.3f,%.3f,%.3f);\n", x, y, z) >= 0;
    default: return true;  // carried, but has no GL call
    }
}

// An unknown type writes nothing, not even a line end: what follows in the
// file joins the indentation's line.
bool writeSolid(FILE* out, const Primitive& p) {
    double p1 = p.param1, p2 = p.param2;
    switch (p.type) {
    case SPHERE:
        return fprintf(out, "glutSolidSphere(%.3f,%d,%d);\n", p1, truncateToInt(p.param2), truncateToInt(p.param3)) >= 0;
    case CUBE: return fprintf(out, "glutSolidCube(%.3f);\n", p1) >= 0;
    case CONE:
        return fprintf(out, "glutSolidCone(%.3f,%.3f,%d,%d);\n", p1, p2, truncateToInt(p.param3), truncateToInt(p.param4)) >= 0;
    case TORUS:
        return fprintf(out, "glutSolidTorus(%.3f,%.3f,%d,%d);\n", p1, p2, truncateToInt(p.param3), truncateToInt(p.param4)) >= 0;
    case TEAPOT: return fprintf(out, "glutSolidTeapot(%.3f);\n", p1) >= 0;
    case DODECAHEDRON: return fputs("glutSolidDodecahedron();\n", out) >= 0;
    case OCTAHEDRON: return fputs("glutSolidOctahedron();\n", out) >= 0;
    case TETRAHEDRON: return fputs("glutSolidTetrahedron();\n", out) >= 0;
    case ICOSAHEDRON: return fputs("glutSolidIcosahedron();\n", out) >= 0;
    default: return true;
    }
}

bool writeBlock(FILE* out, const Primitive& p) {
    if (fputs("\n", out) < 0) return false;
    if (p.transformations.empty()) return fputs("  ", out) >= 0 && writeSolid(out, p);
    if (fputs("  glPushMatrix();\n", out) < 0) return false;
    // Newest first: in GL the call written last acts first on the vertices.
    for (const Transformation& t : p.transformations)
        if (!writeTransformation(out, t)) return false;
    return fputs("    ", out) >= 0 && writeSolid(out, p) && fputs("  glPopMatrix();\n", out) >= 0;
}

}  // namespace

int truncateToInt(float v) {
    double d = v;
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return 2147483647;
    if (d <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(d);
}

bool writeExportSource(FILE* out) {
    if (fputs(HEADER, out) < 0 || fputs("\nvoid scene (void) {\n", out) < 0) return false;
    for (const Primitive& p : scene)
        if (!writeBlock(out, p)) return false;
    return fputs("}\n", out) >= 0;
}

bool exportScene() {
    return writeFileSafely(EXPORT_FILE_NAME, writeExportSource);
}
