// "exercises.txt": a teacher's exercises. Each is a task line followed by
// its records in the syntax of "data.save", which the scene file's own
// reader reads: the solid's, then the target's transformations, oldest first.
// Numbers may have a decimal comma; "#" starts a comment line. A refusal
// says where and why, so that a teacher can mend the file before class.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "exercises/exercises.h"
#include "persistence/internal.h"
#include "platform/platform.h"
#include "solids/solids.h"
#include "text/text.h"

namespace {

// Longer lines are damage, so no line makes memory grow.
constexpr std::size_t MAX_LINE = 1024;
// Characters of a task: twelve lines of the rollout, which shows it whole.
constexpr std::size_t MAX_TASK = 240;

// The stream's lines: LF, CR and CR LF each end one, as in the scene file.
class Lines {
public:
    enum Kind { LINE, END, TOO_LONG, FAILED };

    explicit Lines(FILE* in) : in(in) {}

    Kind next(std::string& text) {
        text.clear();
        int c = getc(in);
        if (c == EOF) return ferror(in) ? FAILED : END;
        ++number;
        for (; c != EOF; c = getc(in)) {
            if (c == '\n') return LINE;
            if (c == '\r') {
                int after = getc(in);
                if (after != '\n' && after != EOF) ungetc(after, in);
                return ferror(in) ? FAILED : LINE;
            }
            if (text.size() == MAX_LINE) return TOO_LONG;
            text.push_back(static_cast<char>(c));
        }
        return ferror(in) ? FAILED : LINE;
    }

    unsigned long number = 0;

private:
    FILE* in;
};

// A number as a record holds it, with a point or a comma as the panel's
// fields take: sign, digits, decimals, exponent.
bool isNumber(const std::string& w) {
    std::size_t i = 0, digits = 0;
    auto isDigit = [&] { return i < w.size() && w[i] >= '0' && w[i] <= '9'; };
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    for (; isDigit(); ++i) ++digits;
    if (i < w.size() && (w[i] == '.' || w[i] == ','))
        for (++i; isDigit(); ++i) ++digits;
    if (digits == 0) return false;
    if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
        ++i;
        if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
        if (!isDigit()) return false;
        while (isDigit()) ++i;
    }
    return i == w.size();
}

// The words of a line, split at blanks.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    for (;;) {
        i = line.find_first_not_of(" \t\v\f", i);
        if (i == std::string::npos) return words;
        const std::size_t end = std::min(line.find_first_of(" \t\v\f", i), line.size());
        words.push_back(line.substr(i, end - i));
        i = end;
    }
}

// The first word of the line that is no number, or empty when all are:
// a line of numbers holds records, any other is a task.
std::string firstNonNumber(const std::string& line) {
    for (const std::string& w : wordsOf(line))
        if (!isNumber(w)) return w;
    return "";
}

// The length of the UTF-8 sequence at s[i], 0 when none starts there.
std::size_t utf8Length(const std::string& s, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80                 ? 1
                          : c >= 0xc2 && c <= 0xdf ? 2
                          : c >= 0xe0 && c <= 0xef ? 3
                          : c >= 0xf0 && c <= 0xf4 ? 4
                                                   : 0;
    if (n == 0 || i + n > s.size()) return 0;
    unsigned long code = n == 1 ? c : c & (0x7f >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char more = static_cast<unsigned char>(s[i + k]);
        if ((more & 0xc0) != 0x80) return 0;
        code = code << 6 | (more & 0x3f);
    }
    // Neither too long a form, nor a surrogate, nor beyond Unicode.
    const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[n] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return 0;
    return n;
}

// The text as UTF-8: a byte that starts no UTF-8 character is read as
// Windows-1252, which covers Latin-1's letters, as a file saved in another
// encoding most likely holds them.
std::string asUtf8(const std::string& s) {
    static const unsigned short WINDOWS_1252[32] = {0x20ac, 0xfffd, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
                                                    0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0xfffd, 0x017d, 0xfffd,
                                                    0xfffd, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
                                                    0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0xfffd, 0x017e, 0x0178};
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8Length(s, i);
        if (n > 0) {
            out.append(s, i, n);
            i += n;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i++]);
        const unsigned code = c < 0xa0 ? WINDOWS_1252[c - 0x80] : c;
        if (code < 0x800) {
            out += static_cast<char>(0xc0 | code >> 6);
        } else {
            out += static_cast<char>(0xe0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        }
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
    return out;
}

// The line as a task is shown: control characters as spaces, without the
// blanks around it; empty for a line of nothing else.
std::string taskOf(const std::string& line) {
    std::string task = line;
    for (char& c : task)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    const std::size_t first = task.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return task.substr(first, task.find_last_not_of(' ') - first + 1);
}

// An exercise as read so far: its task line and the lines of its records.
struct Draft {
    std::string task;
    unsigned long taskLine = 0;
    std::string records;               // one record line after another
    std::vector<unsigned long> lines;  // the file's line of each
};

// The file's line of a line of the draft's records (counted from 1).
unsigned long fileLine(const Draft& d, unsigned long recordLine) {
    return recordLine >= 1 && recordLine <= d.lines.size() ? d.lines[recordLine - 1] : d.taskLine;
}

SceneReadResult damaged(unsigned long line, const std::string& reason) {
    return {SceneReadResult::DAMAGED, line, reason};
}

// The draft as an exercise; `next` is the line after its last, which a task
// without records may have been meant to be.
SceneReadResult finish(const Draft& d, const std::string& next, unsigned long nextLine, std::vector<Exercise>& out) {
    if (d.records.empty()) {
        // A line that starts as records do is a task when a word is no
        // number: most likely a mistyped record.
        if (isNumber(wordsOf(d.task).front()))
            return damaged(d.taskLine, "\"" + firstNonNumber(d.task) +
                                           "\" is not a number, so the line is a task, and no solid follows it");
        std::string reason = "the task has no solid on the lines after it";
        if (!next.empty() && isNumber(wordsOf(next).front()))
            reason += " (line " + std::to_string(nextLine) + " is read as a task: \"" + firstNonNumber(next) +
                      "\" is not a number)";
        return damaged(d.taskLine, reason);
    }
    std::vector<SceneRecord> records;
    FILE* in = openMemory(d.records.data(), d.records.size());
    if (!in) return {SceneReadResult::OUT_OF_MEMORY, 0};
    SceneReadResult read = readSceneRecords(in, records, true);
    fclose(in);
    if (read.status != SceneReadResult::OK) return {read.status, fileLine(d, read.line), read.reason};
    auto kindOf = [](const SceneRecord& r) {
        return "it starts with " + std::to_string(r.tag) +
               ": a solid's record starts with 1, a transformation's with 2";
    };
    const SceneRecord& s = records.front();
    if (s.tag == 2) return damaged(fileLine(d, s.line), "a transformation comes before the task's solid");
    if (s.tag != 1) return damaged(fileLine(d, s.line), kindOf(s));
    Primitive solid(0, s.code, s.a, s.b, s.c, s.d);
    const Solid* row = solidOf(s.code);
    if (!row)
        return damaged(fileLine(d, s.line), "no solid has the type " + std::to_string(s.code) + " (the types are " +
                                                std::to_string(SOLIDS[0].code) + " to " +
                                                std::to_string(SOLIDS[SOLIDS.size() - 1].code) + ")");
    // A solid that could not be drawn could not show its target either.
    if (!solidDrawable(solid))
        return damaged(fileLine(d, s.line), std::string("freeglut can not draw a ") + row->name + " of these counts");
    for (std::size_t i = 1; i < records.size(); ++i) {
        const SceneRecord& t = records[i];
        if (t.tag == 1) return damaged(fileLine(d, t.line), "a second solid: each task has one");
        if (t.tag != 2) return damaged(fileLine(d, t.line), kindOf(t));
        // Only what Do can do, so that a student can reach every target.
        if (t.code < TRANSLATE || t.code > SCALE)
            return damaged(fileLine(d, t.line), "no transformation has the type " + std::to_string(t.code) +
                                                    " (1 Translate, 2 Rotate, 3 Scale)");
        solid.addTransformation(t.code, t.b, t.c, t.d, t.a);
    }
    out.push_back({d.task, std::move(solid)});
    return {};
}

}  // namespace

SceneReadResult readExercises(FILE* in, std::vector<Exercise>& out) {
    try {
        std::vector<Exercise> read;
        Lines lines(in);
        std::string text;
        Draft draft;
        bool inExercise = false;
        for (;;) {
            const Lines::Kind kind = lines.next(text);
            if (kind == Lines::FAILED) return {SceneReadResult::READ_ERROR, lines.number};
            if (kind == Lines::TOO_LONG)
                return damaged(lines.number, "the line is longer than " + std::to_string(MAX_LINE) + " bytes");
            if (kind == Lines::END) break;
            // Editors on Windows start a UTF-8 file with a byte order mark.
            if (lines.number == 1 && text.compare(0, 3, "\xef\xbb\xbf") == 0) text.erase(0, 3);
            const std::string task = taskOf(text);
            if (task.empty() || task.front() == '#') continue;
            if (firstNonNumber(task).empty()) {
                if (!inExercise)
                    return damaged(lines.number, task.compare(0, 2, "1 ") == 0 ? "a solid comes before any task"
                                                                               : "a record comes before any task");
                std::string records = task;
                std::replace(records.begin(), records.end(), ',', '.');
                draft.records += records;
                draft.records += '\n';
                draft.lines.push_back(lines.number);
                continue;
            }
            if (inExercise) {
                SceneReadResult done = finish(draft, task, lines.number, read);
                if (done.status != SceneReadResult::OK) return done;
            }
            draft = Draft();
            inExercise = true;
            draft.task = asUtf8(task);
            draft.taskLine = lines.number;
            if (utf8Characters(draft.task) > MAX_TASK)
                return damaged(lines.number, "the task is longer than " + std::to_string(MAX_TASK) + " characters");
        }
        if (inExercise) {
            SceneReadResult done = finish(draft, "", 0, read);
            if (done.status != SceneReadResult::OK) return done;
        }
        out.insert(out.end(), read.begin(), read.end());
        return {};
    } catch (const std::bad_alloc&) {
        return {SceneReadResult::OUT_OF_MEMORY, 0};
    }
}

bool readExercisesText(const char* text, std::vector<Exercise>& out, unsigned long& damagedLine) {
    damagedLine = 0;
    const std::size_t size = std::strlen(text);
    if (size == 0) return false;
    FILE* in = openMemory(text, size);
    if (!in) return false;
    const std::size_t before = out.size();
    SceneReadResult result = readExercises(in, out);
    fclose(in);
    damagedLine = result.line;
    return result.status == SceneReadResult::OK && out.size() > before;
}

bool readExercisesFileQuietly(std::vector<Exercise>& out, std::string& refusal) {
    refusal.clear();
    FILE* file = openWithoutWaiting(EXERCISES_FILE_NAME);
    if (!file && errno == ENOENT) return false;
    std::vector<Exercise> read;
    SceneReadResult result{SceneReadResult::READ_ERROR, 0};
    if (file) {
        if (!onIrregularFile(file)) result = readExercises(file, read);
        fclose(file);
    }
    if (result.status == SceneReadResult::DAMAGED && !result.reason.empty())
        refusal = std::string(EXERCISES_FILE_NAME) + " line " + std::to_string(result.line) + ": " + result.reason;
    else if (result.status != SceneReadResult::OK)
        refusal = readFailure(EXERCISES_FILE_NAME, result);
    else if (read.empty())
        refusal = std::string("File ") + EXERCISES_FILE_NAME + " holds no exercise";
    if (!refusal.empty()) return false;
    out.insert(out.end(), read.begin(), read.end());
    return true;
}

bool readExercisesFile(std::vector<Exercise>& out, std::string* refusal) {
    std::string why;
    const bool read = readExercisesFileQuietly(out, why);
    if (!why.empty()) reportLine("%s; the built-in exercises stay\n", why.c_str());
    if (refusal) *refusal = why;
    return read;
}
