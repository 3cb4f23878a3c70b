// "exercises.txt": a teacher's exercises. Each is a task line followed by
// its records in the syntax of "data.save", which the scene file's own
// reader reads: the solid's, then the target's transformations, oldest first.
#include <cerrno>
#include <cstring>
#include <new>

#include "exercises/exercises.h"
#include "persistence/internal.h"
#include "solids/solids.h"

namespace {

// Longer lines are damage, so no line makes memory grow.
constexpr std::size_t MAX_LINE = 1024;
// Characters of a task, which the panel shows whole.
constexpr std::size_t MAX_TASK = 120;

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

bool isRecordStart(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// UTF-8 characters, not bytes.
std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return n;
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

SceneReadResult finish(const Draft& d, std::vector<Exercise>& out) {
    std::vector<SceneRecord> records;
    if (!d.records.empty()) {
        FILE* in = fmemopen(const_cast<char*>(d.records.data()), d.records.size(), "r");
        if (!in) return {SceneReadResult::OUT_OF_MEMORY, 0};
        SceneReadResult read = readSceneRecords(in, records, true);
        fclose(in);
        if (read.status != SceneReadResult::OK) return {read.status, fileLine(d, read.line)};
    }
    if (records.empty()) return {SceneReadResult::DAMAGED, d.taskLine};
    // A solid that could not be drawn could not show its target either.
    const SceneRecord& s = records.front();
    Primitive solid(0, s.code, s.a, s.b, s.c, s.d);
    if (s.tag != 1 || !solidDrawable(solid)) return {SceneReadResult::DAMAGED, fileLine(d, s.line)};
    for (std::size_t i = 1; i < records.size(); ++i) {
        const SceneRecord& t = records[i];
        // Only what Do can do, so that a student can reach every target.
        if (t.tag != 2 || t.code < TRANSLATE || t.code > SCALE) return {SceneReadResult::DAMAGED, fileLine(d, t.line)};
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
            if (kind == Lines::TOO_LONG) return {SceneReadResult::DAMAGED, lines.number};
            if (kind == Lines::END) break;
            const std::string task = taskOf(text);
            if (task.empty()) continue;
            if (isRecordStart(task.front())) {
                // Records before any task belong to no exercise.
                if (!inExercise) return {SceneReadResult::DAMAGED, lines.number};
                draft.records += text;
                draft.records += '\n';
                draft.lines.push_back(lines.number);
                continue;
            }
            if (inExercise) {
                SceneReadResult done = finish(draft, read);
                if (done.status != SceneReadResult::OK) return done;
            }
            draft = Draft();
            inExercise = true;
            draft.task = task;
            draft.taskLine = lines.number;
            if (characters(draft.task) > MAX_TASK) return {SceneReadResult::DAMAGED, lines.number};
        }
        if (inExercise) {
            SceneReadResult done = finish(draft, read);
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
    FILE* in = fmemopen(const_cast<char*>(text), size, "r");
    if (!in) return false;
    const std::size_t before = out.size();
    SceneReadResult result = readExercises(in, out);
    fclose(in);
    damagedLine = result.line;
    return result.status == SceneReadResult::OK && out.size() > before;
}

bool readExercisesFile(std::vector<Exercise>& out) {
    FILE* file = openWithoutWaiting(EXERCISES_FILE_NAME);
    if (!file && errno == ENOENT) return false;
    std::vector<Exercise> read;
    SceneReadResult result{SceneReadResult::READ_ERROR, 0};
    if (file) {
        if (!onIrregularFile(file)) result = readExercises(file, read);
        fclose(file);
    }
    switch (result.status) {
    case SceneReadResult::OK:
        if (!read.empty()) break;
        reportLine("File %s holds no exercise; the built-in exercises stay\n", EXERCISES_FILE_NAME);
        return false;
    case SceneReadResult::DAMAGED:
        reportLine("File %s is damaged at line %lu; the built-in exercises stay\n", EXERCISES_FILE_NAME, result.line);
        return false;
    case SceneReadResult::READ_ERROR:
        reportLine("File %s can not be read; the built-in exercises stay\n", EXERCISES_FILE_NAME);
        return false;
    case SceneReadResult::OUT_OF_MEMORY:
        reportLine("File %s does not fit in memory; the built-in exercises stay\n", EXERCISES_FILE_NAME);
        return false;
    }
    out.insert(out.end(), read.begin(), read.end());
    return true;
}
