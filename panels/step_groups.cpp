// Steps done together by one Do about the solid's centre: the move to the
// origin, the turn or scaling, and the move back. The group lives in memory
// only; the scene file holds three ordinary steps.
#include <algorithm>
#include <map>

#include "panels/internal.h"

namespace {

// By solid id, the first step of each group, oldest first.
struct StepGroups {
    std::map<int, std::vector<std::size_t>> firsts;
};
StepGroups groups;

const std::vector<std::size_t> NONE;

}  // namespace

void addStepGroup(int solid, std::size_t first) {
    std::vector<std::size_t>& list = groups.firsts[solid];
    list.erase(std::remove_if(list.begin(), list.end(), [first](std::size_t f) { return f + 2 >= first; }), list.end());
    list.push_back(first);
}

const std::vector<std::size_t>& stepGroupsOf(int solid) {
    const auto it = groups.firsts.find(solid);
    return it == groups.firsts.end() ? NONE : it->second;
}

int groupPlace(int solid, std::size_t k) {
    for (std::size_t first : stepGroupsOf(solid))
        if (k >= first && k <= first + 2) return static_cast<int>(k - first) + 1;
    return 0;
}

bool newestStepsGrouped(const Primitive& p) {
    const std::size_t n = p.stepCount();
    return n >= 3 && groupPlace(p.id, n - 2) == GROUP_FIRST;
}

void dropNewestStepGroup(const Primitive& p) {
    std::vector<std::size_t>& list = groups.firsts[p.id];
    if (!list.empty() && list.back() + 2 == p.stepCount()) list.pop_back();
}

void forgetStepGroups(int solid) { groups.firsts.erase(solid); }

void forgetAllStepGroups() { groups.firsts.clear(); }
