// "Save picture": the 3D view read back from the main window, without the
// panels, which are windows of their own.
#include <GL/glut.h>

#include <algorithm>

#include "viewer/viewer.h"

bool (*pictureSaver)(int width, int height, const unsigned char* rgb) = nullptr;

ViewPicture readViewPicture() {
    ViewPicture picture;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    picture.width = viewport[2];
    picture.height = viewport[3];
    if (picture.width <= 0 || picture.height <= 0) return picture;
    // The front buffer may be covered by other windows; the back buffer
    // holds the whole view once it is drawn again.
    drawView();
    glFinish();
    const size_t row = static_cast<size_t>(picture.width) * 3;
    std::vector<unsigned char> bottomUp(row * picture.height);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    picture.rgb.resize(bottomUp.size());
    for (int y = 0; y < picture.height; y++)
        std::copy_n(bottomUp.begin() + row * (picture.height - 1 - y), row, picture.rgb.begin() + row * y);
    return picture;
}

void savePictureOfView() {
    if (!pictureSaver) return;
    const ViewPicture picture = readViewPicture();
    pictureSaver(picture.width, picture.height, picture.rgb.data());
}
