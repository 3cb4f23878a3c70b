// The safe write on Windows: a file that another program holds open, one
// that may not be written, and a folder in a file's place.
#include <windows.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "persistence_fixture.h"

namespace {

using WindowsFilesTest = PersistenceTest;

const char* OLD_SAVE = "1 1 1.000000 0.000000 0.000000 0.000000\n";

// Returns what saving printed instead of checking it, since some tests here expect silence and
// others the error message.
std::string saveAndTell() {
    testing::internal::CaptureStdout();
    saveScene();
    return testing::internal::GetCapturedStdout();
}

// How another program may hold data.save open while it is saved.
struct Holder {
    const char* name;
    // 0 means that nobody opens the file, and the test then skips CreateFileW.
    DWORD access;
    // What others may still do with the file while this handle is open. A later open that asks for
    // more than this fails with a sharing violation.
    DWORD share;
};

TEST_F(WindowsFilesTest, AHeldFileIsStillSavedWhole) {
    const Holder holders[] = {
        {"nobody", 0, 0},
        // As the C library's fopen of a reader shares it: not for deleting.
        {"a reader", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE},
        {"a reader that lets it be replaced", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
        {"a writer that shares it", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE},
    };
    for (const Holder& h : holders) {
        scene.clear();
        // Three old records against one new one: if the file were rewritten in place and not cut
        // to its new length, the end of the old text would remain and the comparison would fail.
        writeFile("data.save", std::string(OLD_SAVE) + OLD_SAVE + OLD_SAVE);
        scene.createPrimitive(CONE, 1, 2, 10, 12);
        const std::string expected = savedRecords();
        HANDLE held = h.access ? CreateFileW(L"data.save", h.access, h.share, nullptr, OPEN_EXISTING, 0, nullptr)
                               : INVALID_HANDLE_VALUE;
        if (h.access) {
            ASSERT_NE(held, INVALID_HANDLE_VALUE) << h.name;
        }
        EXPECT_EQ(saveAndTell(), "") << h.name;
        // Closed after the save, which has to succeed while the file is held, and before the
        // content is read back.
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        EXPECT_EQ(readFile("data.save"), expected) << h.name;
        EXPECT_EQ(listing(), "data.c data.save ") << h.name << ": no temporary file is left";
    }
}

TEST_F(WindowsFilesTest, AFileThatMayNotBeWrittenKeepsItsContent) {
    struct Case {
        const char* name;
        // Sets up the obstacle and returns the handle that the test closes after the save.
        std::function<HANDLE()> hold;  // INVALID_HANDLE_VALUE: nothing held
    };
    const Case cases[] = {
        {"read-only",
         [] {
             EXPECT_TRUE(SetFileAttributesW(L"data.save", FILE_ATTRIBUTE_READONLY));
             return INVALID_HANDLE_VALUE;
         }},
        {"held by a reader that lets nobody write it",
         [] { return CreateFileW(L"data.save", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr); }},
        {"held by a program that shares it with nobody",
         [] { return CreateFileW(L"data.save", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr); }},
    };
    for (const Case& c : cases) {
        scene.clear();
        // Makes a file left by the round before writable again, so that writeFile can replace it.
        // In the first round there is no such file, and the failure of the call doesn't matter.
        SetFileAttributesW(L"data.save", FILE_ATTRIBUTE_NORMAL);
        writeFile("data.save", OLD_SAVE);
        scene.createPrimitive(CONE, 1, 2, 10, 12);
        HANDLE held = c.hold();
        // Tries to open the file for writing, sharing everything, to see whether the obstacle
        // works on this system. It has to come after hold(), and where it succeeds the case proves
        // nothing and is skipped.
        HANDLE probe = CreateFileW(L"data.save", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
        if (probe != INVALID_HANDLE_VALUE) {
            // Wine run by root lets root's rights pass over the attribute.
            CloseHandle(probe);
            std::printf("%s: the system lets it be written all the same; not tried\n", c.name);
            SetFileAttributesW(L"data.save", FILE_ATTRIBUTE_NORMAL);
            continue;
        }
        EXPECT_EQ(saveAndTell(), "File data.save can not be saved\n") << c.name;
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        // A read-only file can't be deleted or rewritten on Windows, so the attribute must go
        // before the next round.
        SetFileAttributesW(L"data.save", FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(readFile("data.save"), OLD_SAVE) << c.name;
        // data.c is there although data.save failed: the failure of one file doesn't keep the
        // other from being written.
        EXPECT_EQ(listing(), "data.c data.save ") << c.name << ": no temporary file is left";
    }
}

TEST_F(WindowsFilesTest, AFolderInTheFilesPlaceStopsTheSave) {
    ASSERT_TRUE(CreateDirectoryW(L"data.save", nullptr));
    scene.createPrimitive(CUBE, 1, 0, 0, 0);
    EXPECT_EQ(saveAndTell(), "File data.save can not be saved\n");
    // The folder must still be a folder, neither replaced by a file nor removed.
    EXPECT_EQ(GetFileAttributesW(L"data.save") & FILE_ATTRIBUTE_DIRECTORY, DWORD(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(listing(), "data.c data.save ");
}

TEST_F(WindowsFilesTest, FilesAreWrittenAndReadInBinary) {
    // No CR before each LF, and a CR LF file reads as the same records.
    scene.createPrimitive(CUBE, 1.5f, 0, 0, 0);
    EXPECT_EQ(saveAndTell(), "");
    // In text mode the C library would write CR LF here, and the bytes would differ.
    EXPECT_EQ(readFile("data.save"), "1 9 1.500000 0.000000 0.000000 0.000000\n");
    EXPECT_EQ(readFile("data.c").find('\r'), std::string::npos);
    scene.clear();
    EXPECT_TRUE(loadText("1 9 1.5 0 0 0\r\n2 1 0 1 2 3\r\n"));
    EXPECT_EQ(savedRecords(), "1 9 1.500000 0.000000 0.000000 0.000000\n2 1 0.000000 1.000000 2.000000 3.000000\n");
}

TEST_F(WindowsFilesTest, NumbersHaveAPointInALocaleWithAComma) {
    const char* german = std::setlocale(LC_ALL, "German_Germany.1252");
    if (!german) GTEST_SKIP() << "no German locale";
    char text[16];
    // Finds out whether the locale really writes 1.5 as "1,5"; otherwise the test would pass
    // without trying anything.
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    const bool comma = std::string(text) == "1,5";
    scene.createPrimitive(CUBE, 1.5f, 0, 0, 0);
    const std::string told = saveAndTell();
    // Reset before the first ASSERT, which leaves the test when it fails and would pass the German
    // locale on to later tests.
    std::setlocale(LC_ALL, "C");
    ASSERT_TRUE(comma) << "the locale writes " << text;
    EXPECT_EQ(told, "");
    EXPECT_EQ(readFile("data.save"), "1 9 1.500000 0.000000 0.000000 0.000000\n");
    EXPECT_NE(readFile("data.c").find("glutSolidCube(1.500);"), std::string::npos) << readFile("data.c");
}

}  // namespace
