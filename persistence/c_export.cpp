// "data.c": the scene as one C function that redraws it with GL and GLUT.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "persistence/internal.h"
#include "scene/scene.h"
#include "solids/solids.h"

namespace {

const char* const HEADER =
    "/*\n  data.c\n  generated automatically by the application Quorlen\n*/\n\n#include <GL/glut.h>\n";

// Where a block goes: the export's stream, or the Code display's text,
// built in place (a million calls are too many to go through a stream and a
// copy).
class FileOut {
public:
    explicit FileOut(FILE* file) : file(file) {}
    bool put(const char* s, std::size_t n) { return fwrite(s, 1, n, file) == n; }
    bool put(const char* s) { return fputs(s, file) >= 0; }

private:
    FILE* file;
};

class TextOut {
public:
    explicit TextOut(std::string& text) : text(text) {}
    bool put(const char* s, std::size_t n) {
        text.append(s, n);
        return true;
    }
    bool put(const char* s) {
        text.append(s);
        return true;
    }

private:
    std::string& text;
};

// How the Code display reads a block: each call with its step number, one
// of them marked. The export itself writes none of it.
struct StepNotes {
    std::size_t marked;  // 0 for none
    int markedLine;      // found while writing, -1 for none
    // The first steps of groups of three done about the solid's centre,
    // each under one comment; may be null.
    const std::vector<std::size_t>* groups;
};

// The comment over a group whose newest step is `step`, or an empty text.
std::string groupComment(const Primitive& p, std::size_t step, const StepNotes* notes) {
    if (!notes || !notes->groups || step < 3) return "";
    const std::size_t first = step - 2;
    const auto& groups = *notes->groups;
    if (std::find(groups.begin(), groups.end(), first) == groups.end()) return "";
    const Transformation* middle = p.step(first + 1);
    const char* what = middle && middle->type == SCALE ? "scaled" : "turned";
    return "    /* steps " + std::to_string(first) + "-" + std::to_string(step) + ": " + what +
           " about its centre */\n";
}

char* appendNumber(char* out, float v) { return out + formatFixed3(v, out); }

// The longest line of a transformation's call: four numbers, the call and
// the step's comment.
constexpr std::size_t LINE_SIZE = 4 * FIXED3_SIZE + 64;

// A transformation's call on a line of its own, step `step` of the list,
// written to `line`; gives its length, 0 for a type without a GL call.
std::size_t transformationLine(char* line, const Transformation& t, std::size_t step, const StepNotes* notes) {
    const char* name;
    switch (t.type) {
    case TRANSLATE: name = "glTranslatef("; break;
    case ROTATE: name = "glRotatef ("; break;
    case SCALE: name = "glScalef ("; break;
    default: return 0;  // carried, but has no GL call
    }
    char* p = line;
    std::memcpy(p, notes && notes->marked == step ? "==> " : "    ", 4);
    p += 4;
    const std::size_t nameLength = std::strlen(name);
    std::memcpy(p, name, nameLength);
    p += nameLength;
    // An axis that three decimals would bend or erase is written scaled.
    const Axis xyz = t.type == ROTATE ? writtenAxis(t.x, t.y, t.z, 3) : Axis{t.x, t.y, t.z};
    if (t.type == ROTATE) {
        p = appendNumber(p, t.angle);
        *p++ = ',';
    }
    p = appendNumber(p, xyz.x);
    *p++ = ',';
    p = appendNumber(p, xyz.y);
    *p++ = ',';
    p = appendNumber(p, xyz.z);
    *p++ = ')';
    *p++ = ';';
    if (notes) {
        std::memcpy(p, "  /* step ", 10);
        p += 10;
        p = std::to_chars(p, line + LINE_SIZE, step).ptr;
        std::memcpy(p, " */", 3);
        p += 3;
    }
    *p++ = '\n';
    return static_cast<std::size_t>(p - line);
}

// The solid's GLUT call with its used parameters in order. An unknown type
// writes nothing, not even a line end: what follows in the file joins the
// indentation's line. A solid that the viewer does not draw keeps its call
// readable inside a comment: run, it could end the program that calls
// scene().
template <class Out>
bool writeSolid(Out& out, const Primitive& p) {
    const Solid* solid = solidOf(p.type);
    if (!solid) return true;
    const bool drawn = solidDrawable(p);
    if (!drawn && !out.put("/* not drawn, freeglut can not draw these counts: ")) return false;
    if (!out.put(solid->call) || !out.put("(")) return false;
    bool first = true;
    for (int i = 0; i < 4; i++) {
        const float v = p.param(i);
        char number[FIXED3_SIZE];
        int length = 0;
        switch (solid->fields[i].use) {
        case PARAM_FLOAT: length = static_cast<int>(formatFixed3(v, number)); break;
        // Inside the comment, the count as the scene file holds it, truncated
        // (adding 0 turns -0 into 0).
        case PARAM_COUNT:
            length = drawn ? std::snprintf(number, sizeof number, "%d", truncateToInt(v))
                           : std::snprintf(number, sizeof number, "%.0f", std::trunc(double(v)) + 0.0);
            break;
        case PARAM_UNUSED: continue;
        }
        if (length < 0 || (!first && !out.put(",")) || !out.put(number, static_cast<std::size_t>(length))) return false;
        first = false;
    }
    return out.put(drawn ? ");\n" : "); */\n");
}

template <class Out>
bool writeBlock(Out& out, const Primitive& p, StepNotes* notes) {
    if (p.transformations.empty()) return out.put("  ") && writeSolid(out, p);
    if (notes && !out.put("  /* the call nearest the solid acts first */\n")) return false;
    if (!out.put("  glPushMatrix();\n")) return false;
    // Newest first: in GL the call written last acts first on the vertices.
    std::size_t step = p.stepCount();
    int line = 2;  // the Code display's, after the comment and the push
    char text[LINE_SIZE];
    for (const Transformation& t : p.transformations) {
        const std::string comment = groupComment(p, step, notes);
        if (!comment.empty()) {
            if (!out.put(comment.c_str())) return false;
            line++;
        }
        if (const std::size_t length = transformationLine(text, t, step, notes)) {
            if (!out.put(text, length)) return false;
            if (notes && notes->marked == step) notes->markedLine = line;
            line++;
        }
        step--;
    }
    return out.put("    ") && writeSolid(out, p) && out.put("  glPopMatrix();\n");
}

}  // namespace

std::size_t formatFixed3(float v, char* out) {
    char* const end = out + FIXED3_SIZE;
    // std::to_chars alone takes six times as long for the small numbers
    // that scenes hold (the export 1.4 times): they are written from their
    // thousandths, rounded once. Exact: a float's 24 bits times the 7 of
    // 1000 fit a double's 53, so the one rounding is printf's, in the same
    // mode (to nearest, ties to even, by default).
    const double scaled = std::nearbyint(double(v) * 1000);
    if (!(std::fabs(scaled) < 1e18)) {
        // Whole numbers, and not finite.
        return static_cast<std::size_t>(std::to_chars(out, end, v, std::chars_format::fixed, 3).ptr - out);
    }
    char* p = out;
    // "-0.000" too, for -0 and for negatives that round to 0, as printf.
    if (std::signbit(v)) *p++ = '-';
    const auto thousandths = static_cast<unsigned long long>(std::fabs(scaled));
    p = std::to_chars(p, end, thousandths / 1000).ptr;
    const auto fraction = static_cast<unsigned>(thousandths % 1000);
    p[0] = '.';
    p[1] = static_cast<char>('0' + fraction / 100);
    p[2] = static_cast<char>('0' + fraction / 10 % 10);
    p[3] = static_cast<char>('0' + fraction % 10);
    return static_cast<std::size_t>(p + 4 - out);
}

bool writePrimitiveBlock(FILE* out, const Primitive& p) {
    FileOut file(out);
    return writeBlock(file, p, nullptr);
}

std::string primitiveCode(const Primitive& p) {
    std::string code;
    TextOut text(code);
    writeBlock(text, p, nullptr);
    return code;
}

std::string primitiveCodeWithSteps(const Primitive& p, std::size_t markedStep, int* markedLine,
                                   const std::vector<std::size_t>* groups) {
    std::string code;
    // About the length of a call with its step's comment: one allocation
    // for a long list, most of it used.
    code.reserve(256 + 64 * p.transformations.size());
    StepNotes notes{markedStep, -1, groups};
    TextOut text(code);
    writeBlock(text, p, &notes);
    if (markedLine) *markedLine = notes.markedLine;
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

bool exportScene() { return writeFileSafely(EXPORT_FILE_NAME, writeExportSource); }
