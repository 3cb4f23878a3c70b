// "data.c": the scene as one C function that redraws it with GL and GLUT.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "persistence/internal.h"
#include "scene/scene.h"
#include "solids/solids.h"

namespace {

const char* const HEADER =
    "/*\n  data.c\n  generated automatically by the application Quorlen\n*/\n\n#include <GL/glut.h>\n";

bool writeTransformation(FILE* out, const Transformation& t) {
    double x = t.x, y = t.y, z = t.z;
    switch (t.type) {
    case TRANSLATE: return fprintf(out, "    glTranslatef(%.3f,%.3f,%.3f);\n", x, y, z) >= 0;
    case ROTATE: return fprintf(out, "    glRotatef (%.3f,%.3f,%.3f,%.3f);\n", double(t.angle), x, y, z) >= 0;
    case SCALE: return fprintf(out, "    glScalef (%.3f,%.3f,%.3f);\n", x, y, z) >= 0;
    default: return true;  // carried, but has no GL call
    }
}

// The solid's GLUT call with its used parameters in order. An unknown type
// writes nothing, not even a line end: what follows in the file joins the
// indentation's line. A solid that the viewer does not draw keeps its call
// readable inside a comment: run, it could end the program that calls
// scene().
bool writeSolid(FILE* out, const Primitive& p) {
    const Solid* solid = solidOf(p.type);
    if (!solid) return true;
    const bool drawn = solidDrawable(p);
    if (!drawn && fputs("/* not drawn, freeglut can not draw these counts: ", out) < 0) return false;
    if (fprintf(out, "%s(", solid->call) < 0) return false;
    const char* separator = "";
    for (int i = 0; i < 4; i++) {
        const float v = p.param(i);
        int written = 0;
        switch (solid->fields[i].use) {
        case PARAM_FLOAT: written = fprintf(out, "%s%.3f", separator, double(v)); break;
        // Inside the comment, the count as the scene file holds it, truncated
        // (adding 0 turns -0 into 0).
        case PARAM_COUNT:
            written = drawn ? fprintf(out, "%s%d", separator, truncateToInt(v))
                            : fprintf(out, "%s%.0f", separator, std::trunc(double(v)) + 0.0);
            break;
        case PARAM_UNUSED: continue;
        }
        if (written < 0) return false;
        separator = ",";
    }
    return fputs(drawn ? ");\n" : "); */\n", out) >= 0;
}

}  // namespace

bool writePrimitiveBlock(FILE* out, const Primitive& p) {
    if (p.transformations.empty()) return fputs("  ", out) >= 0 && writeSolid(out, p);
    if (fputs("  glPushMatrix();\n", out) < 0) return false;
    // Newest first: in GL the call written last acts first on the vertices.
    for (const Transformation& t : p.transformations)
        if (!writeTransformation(out, t)) return false;
    return fputs("    ", out) >= 0 && writeSolid(out, p) && fputs("  glPopMatrix();\n", out) >= 0;
}

std::string primitiveCode(const Primitive& p) {
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (!out) return "";
    const bool written = writePrimitiveBlock(out, p);
    const bool closed = fclose(out) == 0;
    std::string code = written && closed && text ? std::string(text, size) : "";
    free(text);
    return code;
}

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
        if (fputs("\n", out) < 0 || !writePrimitiveBlock(out, p)) return false;
    return fputs("}\n", out) >= 0;
}

bool exportScene() {
    return writeFileSafely(EXPORT_FILE_NAME, writeExportSource);
}
