// Exercises: a solid to bring onto a target, and whether a primitive is
// there. Free of GL: matching works on matrices computed as GL composes them,
// so that any route to the target's matrix counts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "scene/scene.h"

// A task, and its solid carrying the target's transformations, newest first
// as a primitive of the scene holds them.
struct Exercise {
    std::string task;
    Primitive solid;
};

// The built-in set, from easy to hard, in the format of a teacher's
// "exercises.txt". Each exercise's transformation records are its known
// solution: done with Do one after the other, oldest first, they match.
extern const char* const BUILT_IN_EXERCISES;

// A Composed matrix within this of the target's in every element matches.
constexpr float MATCH_TOLERANCE = 0.01f;

// The matrix that applyTransformations multiplies GL's current matrix by,
// column-major as glGetFloatv gives it, computed as Mesa's glTranslatef,
// glRotatef and glScalef compute theirs (a rotation about an axis shorter
// than 1e-4, not along a coordinate axis, does nothing).
void composedMatrix(const Primitive& p, float m[16]);

// A turn as a 3x3 matrix, row by row.
using Rotation = std::array<double, 9>;
constexpr Rotation IDENTITY_TURN = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The turns about its own centre that leave the solid's picture as freeglut
// draws it with its counts the same, the identity first: the turns by
// 360 / slices about Z of a sphere and a cone, and by 360 / rings of a
// torus; the rotation groups of the cube (24) and of the other four platonic
// solids; none but the identity for the teapot and for a solid that is not
// drawn.
std::vector<Rotation> symmetriesOf(const Primitive& solid);

// Whether p is the solid of the exercise (the same type, and the same values
// in the parameters that its solid uses) and its Composed matrix lies within
// MATCH_TOLERANCE of `target` in every element, after one of the solid's
// symmetries: what is seen matches, whatever the route.
bool matchesExercise(const Primitive& p, const Exercise& e, const float target[16]);
// Its two halves, for a caller that has p's Composed matrix already: p is
// the exercise's solid; a Composed matrix m lies near the target.
bool isExerciseSolid(const Primitive& p, const Exercise& e);
bool nearExerciseTarget(const Exercise& e, const float target[16], const float m[16]);
