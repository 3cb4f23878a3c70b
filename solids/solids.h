// The catalogue of the nine GLUT solids, one row each: what the primitives
// panel shows, how the viewer draws a primitive of that type and what the
// export writes for it. Free of GL; the calls live in solids.cpp.
#pragma once

#include <cstddef>

#include "scene/scene.h"

// How a solid's GLUT call takes one of the primitive's four parameters.
enum ParamUse {
    PARAM_UNUSED,  // carried, but plays no part in drawing
    PARAM_FLOAT,   // passed as it is
    PARAM_COUNT,   // a tessellation count, truncated toward zero
};

struct SolidField {
    const char* label;  // the panel field's; nullptr: the field is off (disabled, no label, 0)
    float value;        // the field's value when the type is chosen
    ParamUse use;
};

struct Solid {
    int code;          // the primitive's type
    const char* name;  // the radio button's
    SolidField fields[4];
    // The GLUT call's name; it takes the used parameters in order.
    const char* call;
    // freeglut 3.4's vertex count for the solid's two counts, in the order
    // of its fields; null for a solid without counts, which is always drawn.
    long long (*vertices)(long long first, long long second);
    // The call itself, given the primitive and its truncated counts.
    void (*draw)(const Primitive& p, int first, int second);
};

// The rows in the order of the panel's radio buttons.
class SolidCatalogue {
public:
    const Solid* begin() const;
    const Solid* end() const;
    std::size_t size() const { return static_cast<std::size_t>(end() - begin()); }
    const Solid& operator[](std::size_t index) const { return begin()[index]; }
};
extern const SolidCatalogue SOLIDS;

// The row of a type code, or nullptr when no solid has that code.
const Solid* solidOf(int code);

// Whether freeglut draws this primitive correctly: its type is a solid of the
// catalogue and its tessellation counts, truncated toward zero, are what
// freeglut can draw. Gives the truncated counts (0 for solids without).
bool solidDrawable(const Primitive& p, int& first, int& second);
inline bool solidDrawable(const Primitive& p) {
    int first, second;
    return solidDrawable(p, first, second);
}
