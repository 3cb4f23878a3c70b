// The tests' main: GoogleTest's, with what the control layer's test access
// cannot do (a click on a control that is not drawn) reported as a failure
// of the running test.
#include <gtest/gtest.h>

#include "glui/testing.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    glui_testing::onFailure([](const std::string& message) { ADD_FAILURE() << message; });
    return RUN_ALL_TESTS();
}
