// "data.png": a picture of the 3D view, written like the other files.
#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "persistence/internal.h"

namespace {

// libpng reports through these: a failed write (a full disk) makes the
// save fail and the safe writer say so in its one line, nothing else.
[[noreturn]] void onPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onPngWarning(png_structp, png_const_charp) {}

// At libpng's default settings; nothing between setjmp and the calls that
// may jump back has a destructor.
bool writePng(FILE* file, int width, int height, const unsigned char* rgb) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; y++) png_write_row(png, rgb + row * static_cast<size_t>(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool savePicture(int width, int height, const unsigned char* rgb) {
    return writeFileSafely(PICTURE_FILE_NAME, [=](FILE* file) {
        // A window minimised to nothing has no picture to write.
        if (width <= 0 || height <= 0 || !rgb) return false;
        return writePng(file, width, height, rgb);
    });
}
