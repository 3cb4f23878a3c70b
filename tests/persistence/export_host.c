/* A stand-in for a program that uses an exported data.c: it draws scene()
   with the camera and window size that the test hands it, and writes the
   back buffer's pixels (RGB, bottom row first) to a file.
   Usage: export_host CAMERA_FILE PIXEL_FILE
   CAMERA_FILE: width height, then the 16 projection and the 16 modelview
   matrix elements in GL order. */
#include <GL/glut.h>
#include <stdio.h>
#include <stdlib.h>

void scene(void);

static int width, height;
static double projection[16], modelview[16];
static const char* pixelFile;

static void draw(void) {
    unsigned char* pixels = malloc((size_t)width * height * 3);
    FILE* out;
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(modelview);
    glColor3f(1, 1, 1);
    scene();
    glFinish();
    /* The back buffer: what was drawn, whatever covers the window. */
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    out = fopen(pixelFile, "wb");
    if (!pixels || !out || fwrite(pixels, 3, (size_t)width * height, out) != (size_t)width * height ||
        fclose(out) != 0)
        exit(2);
    exit(0);
}

int main(int argc, char** argv) {
    FILE* camera;
    int i;
    glutInit(&argc, argv);
    if (argc != 3 || !(camera = fopen(argv[1], "r"))) return 1;
    pixelFile = argv[2];
    if (fscanf(camera, "%d %d", &width, &height) != 2) return 1;
    for (i = 0; i < 16; i++)
        if (fscanf(camera, "%lf", &projection[i]) != 1) return 1;
    for (i = 0; i < 16; i++)
        if (fscanf(camera, "%lf", &modelview[i]) != 1) return 1;
    fclose(camera);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(width, height);
    glutCreateWindow("data.c host");
    glutDisplayFunc(draw);
    glutMainLoop();
    return 1;
}
