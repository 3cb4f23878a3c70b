// The whole back buffer of the main window, as the tests of what a frame
// holds byte for byte read it.
#pragma once

#include <GL/freeglut.h>

#include <vector>

// RGB, rows from the bottom, at the viewport's size.
inline std::vector<unsigned char> backBuffer(int* width = nullptr, int* height = nullptr) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<unsigned char> px(size_t(viewport[2]) * viewport[3] * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, viewport[2], viewport[3], GL_RGB, GL_UNSIGNED_BYTE, px.data());
    if (width) *width = viewport[2];
    if (height) *height = viewport[3];
    return px;
}
