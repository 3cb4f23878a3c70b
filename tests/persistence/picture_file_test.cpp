// "data.png": the pixels it is given, as PNG.
#include <stb_image.h>

#include <vector>

#include "persistence_fixture.h"

namespace {

using PictureFileTest = PersistenceTest;

// Asks stb_image for three channels whatever the file holds, and copies the pixels so that its
// buffer can be freed at once. A missing or unreadable data.png gives an empty vector, which none
// of the expected pictures equals.
std::vector<unsigned char> decoded(int& width, int& height) {
    int channels = 0;
    unsigned char* data = stbi_load("data.png", &width, &height, &channels, 3);
    if (!data) return {};
    std::vector<unsigned char> px(data, data + size_t(width) * height * 3);
    stbi_image_free(data);
    return px;
}

TEST_F(PictureFileTest, DecodesToThePixelsItWasGivenRowsFromTheTop) {
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round ? "over the old picture" : "a new picture");
        // The second picture is one pixel wider, 6 instead of 5, so leftovers of the first would
        // show in its size or pixels.
        const int w = 5 + round, h = 3;
        std::vector<unsigned char> px(w * h * 3);
        for (size_t i = 0; i < px.size(); i++) px[i] = static_cast<unsigned char>(i * 7 + round);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(savePicture(w, h, px.data()));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        int dw = 0, dh = 0;
        EXPECT_EQ(decoded(dw, dh), px);
        EXPECT_EQ(dw, w);
        EXPECT_EQ(dh, h);
    }
    // The listing includes hidden names, so a temporary file left behind would show.
    EXPECT_EQ(listing(), "data.png ");
}

TEST_F(PictureFileTest, AViewSizedPictureDecodesToItsPixels) {
    // Rows that differ, runs and noise: each row of the encoder's filters
    // and the compressor's matches.
    const int w = 1000, h = 768;
    std::vector<unsigned char> px(size_t(w) * h * 3);
    unsigned seed = 1;
    for (size_t i = 0; i < px.size(); i++) {
        seed = seed * 1103515245 + 12345;
        const size_t x = i / 3 % w, y = i / 3 / w;
        // Of a hundred columns, 0 to 49 hold a smooth ramp and 50 to 99 pseudo-random bytes; the
        // unsigned seed wraps around by design of the language.
        px[i] = x % 100 < 50 ? static_cast<unsigned char>(x + y) : static_cast<unsigned char>(seed >> 16);
    }
    ASSERT_TRUE(savePicture(w, h, px.data()));
    int dw = 0, dh = 0;
    EXPECT_TRUE(decoded(dw, dh) == px);
    EXPECT_EQ(dw, w);
    EXPECT_EQ(dh, h);
}

TEST_F(PictureFileTest, PictureOfNothingIsRefusedAndTheOldOneStays) {
    writeFile("data.png", "old data.png");
    const unsigned char px[3] = {1, 2, 3};
    // px holds a single pixel, so the refusal has to rest on the sizes alone.
    for (auto size : {std::pair<int, int>{0, 768}, {1000, 0}, {-1, 1}}) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(savePicture(size.first, size.second, px));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "File data.png can not be saved\n");
    }
    EXPECT_EQ(readFile("data.png"), "old data.png");
    EXPECT_EQ(listing(), "data.png ");
}

}  // namespace
