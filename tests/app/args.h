// The command line as the app's tests give it.
#pragma once

#include <string>
#include <vector>

// argv as main gets it: a program name first, a null after the last.
struct Args {
    explicit Args(std::vector<std::string> words) : words(std::move(words)) {
        pointers.push_back(const_cast<char*>("quorlen"));
        for (std::string& w : this->words) pointers.push_back(w.data());
        pointers.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(pointers.size()) - 1; }
    char** argv() { return pointers.data(); }
    std::vector<std::string> words;
    std::vector<char*> pointers;
};
