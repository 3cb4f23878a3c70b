/*
 * Keeps the scene as two levels of linked lists: primitives in creation order, each holding its
 * transformations newest first. Calls on the scene go to the selected primitive, an iterator that
 * must point at a live element whenever the list is not empty; creation, deletion and replacement
 * each re-establish it. Ids come from a counter that only rises, so emptying the scene does not
 * make old ids come back. Steps are counted from the oldest, so they are looked up from the far
 * end of the list.
 */
#include "scene/scene.h"

#include <iterator>

Object scene;

Transformation::Transformation(int type, float x, float y, float z, float angle)
    : type(type), x(x), y(y), z(z), angle(angle) {}

Transformation::~Transformation() = default;

Primitive::Primitive(int id, int type, float param1, float param2, float param3, float param4)
    : id(id), type(type), param1(param1), param2(param2), param3(param3), param4(param4) {}

Primitive::~Primitive() = default;

// Picks the member through a table of member pointers, so callers can loop over the parameters.
// There is no range check: index must be 0 to 3.
float Primitive::param(int index) const {
    const float Primitive::*const params[4] = {&Primitive::param1, &Primitive::param2, &Primitive::param3,
                                               &Primitive::param4};
    return this->*params[index];
}

// Newest goes to the front, which is what undo pops and what step numbers are counted back from.
void Primitive::addTransformation(int type, float x, float y, float z, float angle) {
    transformations.emplace_front(type, x, y, z, angle);
}

void Primitive::undoTransformation() {
    if (!transformations.empty()) transformations.pop_front();
}

namespace {

// Where step k lies in a list held newest first; end() when there is none.
template <typename List>
auto stepAt(List& list, std::size_t k) {
    // Step 0 and steps past the oldest or newest give end(), which the callers test before
    // dereferencing. With 3 steps, k = 1 advances 2 places to the back and k = 3 stays at the
    // front.
    if (k < 1 || k > list.size()) return list.end();
    return std::next(list.begin(), static_cast<std::ptrdiff_t>(list.size() - k));
}

}  // namespace

// The pointer leads into the list's node: it survives changes to other steps but not the removal
// of this one.
const Transformation* Primitive::step(std::size_t k) const {
    auto it = stepAt(transformations, k);
    return it == transformations.end() ? nullptr : &*it;
}

bool Primitive::swapSteps(std::size_t k) {
    // Looking up the later step first checks the upper bound for both. k = 0 would find step 1
    // here, so it is refused separately.
    auto it = stepAt(transformations, k + 1);
    if (k < 1 || it == transformations.end()) return false;
    // Step k + 1 lies just before step k, the list being newest first.
    transformations.splice(it, transformations, std::next(it));
    return true;
}

bool Primitive::removeStep(std::size_t k) {
    auto it = stepAt(transformations, k);
    if (it == transformations.end()) return false;
    transformations.erase(it);
    return true;
}

bool Primitive::setStep(std::size_t k, const Transformation& t) {
    auto it = stepAt(transformations, k);
    if (it == transformations.end()) return false;
    *it = t;
    return true;
}

// The end iterator stands for no selection; primitives is declared before current, so it already
// exists here.
Object::Object() : current(primitives.end()), nextId(0) {}

Object::~Object() = default;

Object::Primitives::iterator Object::createPrimitive(int type, float p1, float p2, float p3, float p4) {
    int id = nextId++;
    primitives.emplace_back(id, type, p1, p2, p3, p4);
    // A new primitive becomes the selection, and list iterators stay valid as others are added.
    current = std::prev(primitives.end());
    return current;
}

void Object::deleteCurrent() {
    // With no primitives current is end(), which must not be erased. The same guard protects the
    // other forwarding methods.
    if (primitives.empty()) return;
    primitives.erase(current);
    // The selection jumps to the oldest primitive, not to a neighbour.
    current = primitives.begin();
}

// An unknown id leaves the selection as it was.
void Object::selectById(int id) {
    for (auto it = primitives.begin(); it != primitives.end(); ++it) {
        if (it->id == id) {
            current = it;
            return;
        }
    }
}

void Object::addTransformation(int type, float x, float y, float z, float angle) {
    if (primitives.empty()) return;
    current->addTransformation(type, x, y, z, angle);
}

void Object::undoTransformation() {
    if (primitives.empty()) return;
    current->undoTransformation();
}

// Copies the values out, so the caller holds nothing that a later undo could invalidate.
bool Object::newestTransformation(int& type, float& x, float& y, float& z, float& angle) const {
    if (primitives.empty() || current->transformations.empty()) return false;
    const Transformation& t = current->transformations.front();
    type = t.type;
    x = t.x;
    y = t.y;
    z = t.z;
    angle = t.angle;
    return true;
}

bool Object::hasTransformations() const { return !primitives.empty() && !current->transformations.empty(); }

bool Object::swapSteps(std::size_t k) { return !primitives.empty() && current->swapSteps(k); }

bool Object::removeStep(std::size_t k) { return !primitives.empty() && current->removeStep(k); }

bool Object::setStep(std::size_t k, const Transformation& t) { return !primitives.empty() && current->setStep(k, t); }

void Object::clear() {
    while (!primitives.empty()) deleteCurrent();
}

void Object::replaceWith(Object& other) {
    primitives.clear();
    // Splicing relinks the nodes instead of copying them, so nothing is allocated and the order is
    // kept.
    primitives.splice(primitives.end(), other.primitives);
    // The other scene's selection would still point at a node that now belongs to this list.
    other.current = other.primitives.end();
    // Fresh ids from this counter: with nextId at 5, three incoming primitives become 5, 6 and 7,
    // whatever they were before.
    for (Primitive& p : primitives) p.id = nextId++;
    current = primitives.empty() ? primitives.end() : std::prev(primitives.end());
}

const Primitive* Object::currentPrimitive() const { return primitives.empty() ? nullptr : &*current; }
