// "data.png": a picture of the 3D view, written like the other files.
#include <stb_image_write.h>

#include <cstdio>

#include "persistence/internal.h"

namespace {

struct PngOut {
    FILE* file;
    bool ok;
};

void writeEncoded(void* context, void* data, int size) {
    auto* out = static_cast<PngOut*>(context);
    if (size > 0 && fwrite(data, 1, static_cast<size_t>(size), out->file) != static_cast<size_t>(size)) out->ok = false;
}

}  // namespace

bool savePicture(int width, int height, const unsigned char* rgb) {
    return writeFileSafely(PICTURE_FILE_NAME, [=](FILE* file) {
        // A window minimised to nothing has no picture to write.
        if (width <= 0 || height <= 0 || !rgb) return false;
        PngOut out{file, true};
        return stbi_write_png_to_func(writeEncoded, &out, width, height, 3, rgb, width * 3) != 0 && out.ok;
    });
}
