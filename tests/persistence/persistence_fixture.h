// A temporary working folder per test, the scene emptied, and helpers to
// read files and to capture what the code prints.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "persistence/internal.h"
#include "scene/scene.h"
#include "solids/solids.h"

struct PersistenceTest : ::testing::Test {
    std::string folder;
    std::string previousFolder;

    void SetUp() override;
    void TearDown() override;

    static std::string readFile(const std::string& name, bool* exists = nullptr);
    static void writeFile(const std::string& name, const std::string& content);
    static bool fileExists(const std::string& name);
    // Names in the working folder other than "." and "..", sorted.
    static std::string listing();
    // The scene as the writer would save it, with its selection and counter.
    static std::string sceneState();
    // The scene records a stream would save, as text.
    static std::string savedRecords();
    // Loads `content` through a stream, as the Load action would.
    static bool loadText(const std::string& content);
};

// On POSIX systems only: runs `body` in a forked child whose standard output goes to `output`;
// gives the child's exit status (or 128 + signal; 134 when it throws).
int runInChild(const std::function<int()>& body, std::string& output);
