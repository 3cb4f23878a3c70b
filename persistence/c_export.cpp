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

// How the Code display reads a block: each call with its step number, one
// of them marked. The export itself writes none of it.
struct StepNotes {
    std::size_t marked;  // 0 for none
};

// A transformation's call on a line of its own, step `step` of the list.
bool writeTransformation(FILE* out, const Transformation& t, std::size_t step, const StepNotes* notes) {
    double x = t.x, y = t.y, z = t.z;
    const char* indent = notes && notes->marked == step ? "==> " : "    ";
    int written = 0;
    switch (t.type) {
    case TRANSLATE: written = fprintf(out, "%sglTranslatef(%.3f,%.3f,%.3f);", indent, x, y, z); break;
    case ROTATE: written = fprintf(out, "%sglRotatef (%.3f,%.3f,%.3f,%.3f);", indent, double(t.angle), x, y, z); break;
    case SCALE: written = fprintf(out, "%sglScalef (%.3f,%.3f,%.3f);", indent, x, y, z); break;
    default: return true;  // carried, but has no GL call
    }
    if (written < 0) return false;
    if (notes) return fprintf(out, "  /* step %zu */\n", step) >= 0;
    return fputs("\n", out) >= 0;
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

bool writeBlock(FILE* out, const Primitive& p, const StepNotes* notes) {
    if (p.transformations.empty()) return fputs("  ", out) >= 0 && writeSolid(out, p);
    if (notes && fputs("  /* the call nearest the solid acts first */\n", out) < 0) return false;
    if (fputs("  glPushMatrix();\n", out) < 0) return false;
    // Newest first: in GL the call written last acts first on the vertices.
    std::size_t step = p.stepCount();
    for (const Transformation& t : p.transformations)
        if (!writeTransformation(out, t, step--, notes)) return false;
    return fputs("    ", out) >= 0 && writeSolid(out, p) && fputs("  glPopMatrix();\n", out) >= 0;
}

std::string blockText(const Primitive& p, const StepNotes* notes) {
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (!out) return "";
    const bool written = writeBlock(out, p, notes);
    const bool closed = fclose(out) == 0;
    std::string code = written && closed && text ? std::string(text, size) : "";
    free(text);
    return code;
}

}  // namespace

bool writePrimitiveBlock(FILE* out, const Primitive& p) {
    return writeBlock(out, p, nullptr);
}

std::string primitiveCode(const Primitive& p) {
    return blockText(p, nullptr);
}

std::string primitiveCodeWithSteps(const Primitive& p, std::size_t markedStep) {
    const StepNotes notes{markedStep};
    return blockText(p, &notes);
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
