// The checked reader of the scene file: every field is converted with its
// range checked and a bad file is found before anything is loaded. Each
// word is held in a buffer of fixed size (a longer word is damage), so no
// line or number makes memory grow; the list of records grows with the file.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "persistence/internal.h"
#include "platform/platform.h"

namespace {

// The writer never needs more than about 50 characters for a number; this
// leaves room for hand-written leading zeros.
constexpr std::size_t MAX_WORD = 256;
constexpr std::size_t BUFFER_SIZE = 1 << 16;

// The white space that the format's blanks of the scene file stand for.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Splits the stream into words separated by white space, counting lines:
// LF, CR and CR LF each end one.
class Words {
public:
    enum Kind { WORD, END, TOO_LONG, FAILED };

    explicit Words(FILE* in) : in(in), buffer(new char[BUFFER_SIZE]) {}

    Kind next() {
        for (;;) {
            if (pos == len && !fill()) return failed ? FAILED : END;
            char c = buffer[pos];
            if (!isBlank(c)) break;
            if (c == '\r' || (c == '\n' && !afterCR)) ++line;
            afterCR = c == '\r';
            ++pos;
        }
        wordLine = line;
        afterCR = false;
        length = 0;
        for (;;) {
            if (pos == len && !fill()) {
                if (failed) return FAILED;
                break;
            }
            char c = buffer[pos];
            if (isBlank(c)) break;
            if (length == MAX_WORD) return TOO_LONG;
            word[length++] = c;
            ++pos;
        }
        word[length] = '\0';
        return WORD;
    }

    char word[MAX_WORD + 1];
    std::size_t length = 0;
    unsigned long wordLine = 1;

private:
    bool fill() {
        pos = 0;
        len = fread(buffer.get(), 1, BUFFER_SIZE, in);
        if (len == 0 && ferror(in)) failed = true;
        return len > 0;
    }

    FILE* in;
    std::unique_ptr<char[]> buffer;
    std::size_t pos = 0;
    std::size_t len = 0;
    bool failed = false;
    unsigned long line = 1;
    bool afterCR = false;  // so that the LF of a CR LF is not counted again
};

// An optional sign and decimal digits, within 32 bits.
bool parseInt(const char* s, std::size_t n, int& out) {
    std::size_t i = 0;
    bool negative = false;
    if (n > 0 && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        i = 1;
    }
    if (i == n) return false;
    long long v = 0;
    for (; i < n; ++i) {
        if (!isDigit(s[i])) return false;
        v = v * 10 + (s[i] - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL) return false;
    out = static_cast<int>(v);
    return true;
}

// A decimal number with optional sign, point and exponent, finite as a
// 32-bit float. Numbers too small for a float read as zero, as "%f" would
// have written them.
bool parseFloat(const char* s, std::size_t n, float& out) {
    std::size_t i = 0;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < n && isDigit(s[i]); ++i) ++digits;
    if (i < n && s[i] == '.')
        for (++i; i < n && isDigit(s[i]); ++i) ++digits;
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        for (; i < n && isDigit(s[i]); ++i) ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    if (i != n) return false;
    float v = classicStrtof(s);
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

std::string readFailure(const char* name, const SceneReadResult& result) {
    const std::string file = std::string("File ") + name;
    switch (result.status) {
    case SceneReadResult::OK: break;
    case SceneReadResult::DAMAGED: return file + " is damaged at line " + std::to_string(result.line);
    case SceneReadResult::READ_ERROR: return file + " can not be read";
    case SceneReadResult::OUT_OF_MEMORY: return file + " does not fit in memory";
    }
    return "";
}

SceneReadResult readSceneRecords(FILE* in, std::vector<SceneRecord>& records, bool everyRecord) {
    Words words(in);
    bool anyPrimitive = false;
    for (;;) {
        SceneRecord r;
        float* floats[4] = {&r.a, &r.b, &r.c, &r.d};
        unsigned long start = 0;
        for (int field = 0; field < 6; ++field) {
            Words::Kind kind = words.next();
            if (kind == Words::FAILED) return {SceneReadResult::READ_ERROR, words.wordLine};
            if (kind == Words::END) {
                if (field == 0) return {};
                return {SceneReadResult::DAMAGED, start, "the record is cut short: a record is six numbers"};
            }
            if (field == 0) start = r.line = words.wordLine;
            if (kind == Words::TOO_LONG)
                return {SceneReadResult::DAMAGED, words.wordLine,
                        "a word is longer than " + std::to_string(MAX_WORD) + " characters"};
            const bool whole = field < 2;
            if (whole ? !parseInt(words.word, words.length, field == 0 ? r.tag : r.code)
                      : !parseFloat(words.word, words.length, *floats[field - 2]))
                return {SceneReadResult::DAMAGED, words.wordLine,
                        "\"" + std::string(words.word, words.length) + "\" is not " +
                            (whole ? "a whole number of 32 bits" : "a finite 32-bit number")};
        }
        // Unknown tags, and transformations with no primitive to go to, are
        // skipped as the format asks.
        if (r.tag == 1) anyPrimitive = true;
        if (everyRecord || r.tag == 1 || (r.tag == 2 && anyPrimitive)) records.push_back(r);
    }
}
