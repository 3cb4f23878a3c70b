// Save picture against stb's PNG writer, the one it used before, writing
// the same picture through the same safe writer in the same run: the
// program's screenshot at the window's size, and tiled to 4000 x 3000. Both
// files must decode to the picture's pixels. Turns alternate which side goes
// first; one BENCH line per figure: the median of each side, its minimum in
// brackets, the ratio of the medians; and the sizes of the two files.
#include <stb_image.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "persistence/internal.h"

namespace {

constexpr int RUNS = 9;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Picture decode(const char* name) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(name, &p.width, &p.height, &channels, 3);
    if (data) p.rgb.assign(data, data + size_t(p.width) * p.height * 3);
    stbi_image_free(data);
    return p;
}

// The picture repeated to fill width x height.
Picture tiled(const Picture& tile, int width, int height) {
    Picture p{width, height, std::vector<unsigned char>(size_t(width) * height * 3)};
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            std::copy_n(&tile.rgb[(size_t(y % tile.height) * tile.width + x % tile.width) * 3], 3,
                        &p.rgb[(size_t(y) * width + x) * 3]);
    return p;
}

bool stbPicture(const Picture& p) {
    return writeFileSafely("stb.png", [&](FILE* file) {
        const auto put = [](void* f, void* data, int size) { fwrite(data, 1, size_t(size), static_cast<FILE*>(f)); };
        return stbi_write_png_to_func(put, file, p.width, p.height, 3, p.rgb.data(), p.width * 3) != 0;
    });
}

double ms(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

long sizeOf(const char* name) {
    struct stat s {};
    return stat(name, &s) == 0 ? long(s.st_size) : -1;
}

bool measure(const Picture& p) {
    if (!savePicture(p.width, p.height, p.rgb.data()) || !stbPicture(p)) return false;
    if (decode(PICTURE_FILE_NAME).rgb != p.rgb || decode("stb.png").rgb != p.rgb) {
        std::fprintf(stderr, "a file does not decode to the picture's pixels\n");
        return false;
    }
    std::vector<double> ours, stb;
    for (int i = 0; i < RUNS; i++) {
        if (i % 2) stb.push_back(ms([&] { stbPicture(p); }));
        ours.push_back(ms([&] { savePicture(p.width, p.height, p.rgb.data()); }));
        if (i % 2 == 0) stb.push_back(ms([&] { stbPicture(p); }));
    }
    const double o = median(ours), s = median(stb);
    std::printf("BENCH|Save picture at %d x %d, libpng against stb (ms)|%.1f (%.1f)|%.1f (%.1f)|%.2f|<= 1\n", p.width,
                p.height, o, minimum(ours), s, minimum(stb), o / s);
    const long of = sizeOf(PICTURE_FILE_NAME), sf = sizeOf("stb.png");
    std::printf("BENCH|data.png at %d x %d, libpng against stb (bytes)|%ld|%ld|%.2f|<= 1\n", p.width, p.height, of, sf,
                double(of) / double(sf));
    std::fflush(stdout);
    return true;
}

}  // namespace

int main() {
    const Picture view = decode(SCREENSHOT);
    if (view.rgb.empty()) {
        std::fprintf(stderr, "cannot read %s\n", SCREENSHOT);
        return 1;
    }
    char folder[] = "/tmp/quorlen-bench-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) return 1;
    const bool ok = measure(view) && measure(tiled(view, 4000, 3000));
    for (const char* name : {PICTURE_FILE_NAME, "stb.png"}) unlink(name);
    if (chdir("/") == 0) rmdir(folder);
    return ok ? 0 : 1;
}
