// GL's products of a solid's steps: Composed, and the product up to a step
// that "After step" shows. A change of the steps needs both, and a million
// steps make each a walk of milliseconds: where the context names its
// matrix stacks (EXT_direct_state_access), one walk down the list feeds
// the modelview stack and the texture stack, whose tops GL computes with
// the same arithmetic as it would in two walks. Two long walks go faster
// still on two threads, each with a GL context of its own.
#include <GL/freeglut.h>
#include <GL/glext.h>

#include <iterator>

#include "panels/internal.h"
#include "platform/platform.h"

namespace {

// The calls on a named stack, or none where the context lacks them.
struct NamedStack {
    bool looked = false;
    PFNGLMATRIXPUSHEXTPROC push = nullptr;
    PFNGLMATRIXPOPEXTPROC pop = nullptr;
    PFNGLMATRIXLOADIDENTITYEXTPROC loadIdentity = nullptr;
    PFNGLMATRIXTRANSLATEFEXTPROC translate = nullptr;
    PFNGLMATRIXROTATEFEXTPROC rotate = nullptr;
    PFNGLMATRIXSCALEFEXTPROC scale = nullptr;
    bool usable() const { return push && pop && loadIdentity && translate && rotate && scale; }
};
NamedStack named;

template <typename Call>
void lookUp(Call& call, const char* name) {
    call = reinterpret_cast<Call>(glutGetProcAddress(name));
}

// Asked once, of the first context that is current when it is needed.
const NamedStack* namedStack() {
    if (!named.looked && glutGetWindow() != 0) {
        named.looked = true;
        if (glutExtensionSupported("GL_EXT_direct_state_access")) {
            lookUp(named.push, "glMatrixPushEXT");
            lookUp(named.pop, "glMatrixPopEXT");
            lookUp(named.loadIdentity, "glMatrixLoadIdentityEXT");
            lookUp(named.translate, "glMatrixTranslatefEXT");
            lookUp(named.rotate, "glMatrixRotatefEXT");
            lookUp(named.scale, "glMatrixScalefEXT");
        }
    }
    return named.usable() ? &named : nullptr;
}

// Transformation::apply, on the texture stack.
void applyToTexture(const NamedStack& s, const Transformation& t) {
    switch (t.type) {
    case TRANSLATE: s.translate(GL_TEXTURE, t.x, t.y, t.z); break;
    case ROTATE: s.rotate(GL_TEXTURE, t.angle, t.x, t.y, t.z); break;
    case SCALE: s.scale(GL_TEXTURE, t.x, t.y, t.z); break;
    default: break;
    }
}

}  // namespace

void stepsMatrix(const Primitive& p, std::size_t first, std::size_t last, float m[16]) {
    glMatrixOf(
        [&] {
            if (first < 1 || first > last || last > p.stepCount()) return;
            auto t = std::next(p.transformations.begin(), static_cast<std::ptrdiff_t>(p.stepCount() - last));
            for (std::size_t k = last; k >= first; k--, ++t) t->apply();
        },
        m);
}

std::size_t stepsOnTwoThreadsFrom = 100000;

void composedAndUpTo(const Primitive& p, std::size_t k, float composed[16], float upTo[16]) {
    // Nothing changes the list until both have ended.
    if (k >= stepsOnTwoThreadsFrom && k <= p.stepCount() &&
        alongsideInOwnContext([&] { stepsMatrix(p, 1, k, upTo); },
                              [&] { glMatrixOf([&p] { p.applyTransformations(); }, composed); }))
        return;
    const NamedStack* second = k >= 1 && k <= p.stepCount() ? namedStack() : nullptr;
    if (!second) {
        glMatrixOf([&p] { p.applyTransformations(); }, composed);
        stepsMatrix(p, 1, k, upTo);
        return;
    }
    second->push(GL_TEXTURE);
    second->loadIdentity(GL_TEXTURE);
    glMatrixOf(
        [&] {
            // The newest first: step k is the (n - k + 1)th.
            std::size_t step = p.stepCount();
            for (const Transformation& t : p.transformations) {
                t.apply();
                if (step-- <= k) applyToTexture(*second, t);
            }
        },
        composed);
    glGetFloatv(GL_TEXTURE_MATRIX, upTo);
    second->pop(GL_TEXTURE);
}
