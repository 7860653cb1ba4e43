/*
 * Turns script text into a list of ScriptAction values, one for each line that holds an action.
 * Load reads a whole file and hands it to Parse, which cuts comments, splits the line into words
 * and lets the first word choose the branch that checks the rest. The first bad line ends the
 * parse with an error, so a caller gets a complete script or none. Ranges that ScriptRunner relies
 * on, such as a drag of at least one frame, are enforced here.
 */
#include "engine/automation/Script.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace tw {

namespace {
// Splits at any whitespace, including the '\r' that a file with Windows line ends leaves behind,
// so such files need no special case.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// The whole word must be used up: "3px" stops at 'p' and fails, though `value` has then already
// become 3. Callers must not use `value` after a failure.
bool ToNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

// Parsing as an int makes "2.5" stop at the dot and fail; "-1" parses but is refused by the sign
// test, and a number too large for int is reported as an error.
bool ToCount(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end && value >= 0;
}

// Reads two words starting at `at`. The size test comes first so that a short line fails instead
// of reading past the end, and `point` changes only when both numbers are good.
bool ToPoint(const std::vector<std::string>& words, size_t at, Vector2& point) {
    double x = 0, y = 0;
    if (words.size() < at + 2 || !ToNumber(words[at], x) || !ToNumber(words[at + 1], y)) return false;
    point = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Keep these names in step with the table in ScriptRunner::Run: one accepted here but absent there
// would be queued as KeyCode::Other.
const char* const kKeys[] = {"escape", "return", "space", "left", "right", "up",
                             "down",   "f11",    "f12",   "menu", "tab",   "shift"};
}  // namespace

// Text with nothing but blank lines and comments gives a script without actions, which is not an
// error.
Result<Script> Script::Parse(std::string_view text, std::string_view fileName) {
    Script script;
    int lineNumber = 0;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank and comment lines are skipped, so messages and ScriptAction::line
        // match the file as an editor shows it.
        ++lineNumber;
        // The cut falls at the first '#' wherever it stands, so a widget path or file name cannot
        // contain one.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& what) {
            return Error{std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + what};
        };
        ScriptAction action;
        action.line = lineNumber;
        const std::string& verb = w[0];
        if (verb == "wait") {
            double amount = 0;
            // The amount is read as a double before the unit is known. For frames it is read again
            // as a count, so "wait 2.5 frames" passes here and fails there.
            if (w.size() != 3 || !ToNumber(w[1], amount) || amount < 0) {
                return fail("expected 'wait N frames' or 'wait S seconds'");
            }
            if (w[2] == "frame" || w[2] == "frames") {
                action.kind = ScriptAction::Kind::WaitFrames;
                if (!ToCount(w[1], action.frames)) return fail("a number of frames is a whole number");
            } else if (w[2] == "second" || w[2] == "seconds") {
                action.kind = ScriptAction::Kind::WaitSeconds;
                action.seconds = amount;
            } else {
                return fail("expected 'frames' or 'seconds' after the amount, not '" + w[2] + "'");
            }
        } else if (verb == "press" || verb == "move") {
            action.kind = verb == "press" ? ScriptAction::Kind::Press : ScriptAction::Kind::Move;
            if (w.size() != 3 || !ToPoint(w, 1, action.point)) return fail("expected '" + verb + " X Y'");
            action.hasPoint = true;
        } else if (verb == "release") {
            action.kind = ScriptAction::Kind::Release;
            // A bare "release" leaves hasPoint false, which tells the runner to release wherever
            // the pointer is.
            if (w.size() == 3) {
                if (!ToPoint(w, 1, action.point)) return fail("expected 'release' or 'release X Y'");
                action.hasPoint = true;
            } else if (w.size() != 1) {
                return fail("expected 'release' or 'release X Y'");
            }
        } else if (verb == "drag") {
            action.kind = ScriptAction::Kind::Drag;
            action.frames = 1;
            // The long form has exactly six words, as in "drag 10 20 over 5 frames"; the short
            // form has three and keeps the single frame set above. Zero frames are refused because
            // the runner divides by the count.
            const bool over = w.size() == 6 && w[3] == "over" && (w[5] == "frames" || w[5] == "frame");
            if (!(w.size() == 3 || over) || !ToPoint(w, 1, action.point) ||
                (over && (!ToCount(w[4], action.frames) || action.frames < 1))) {
                return fail("expected 'drag X Y' or 'drag X Y over N frames'");
            }
            action.hasPoint = true;
        } else if (verb == "wheel") {
            action.kind = ScriptAction::Kind::Wheel;
            double vertical = 0, sideways = 0;
            if ((w.size() != 4 && w.size() != 5) || !ToPoint(w, 1, action.point) || !ToNumber(w[3], vertical) ||
                (w.size() == 5 && !ToNumber(w[4], sideways))) {
                return fail("expected 'wheel X Y DY' or 'wheel X Y DY DX'");
            }
            // The script names the vertical turn first, but x holds the sideways one: "wheel 10 20
            // -3 1" gives {1, -3}.
            action.notches = {static_cast<float>(sideways), static_cast<float>(vertical)};
            action.hasPoint = true;
        } else if (verb == "key") {
            action.kind = ScriptAction::Kind::Key;
            if (w.size() < 2 || w.size() > 3) return fail("expected 'key NAME [down|up]'");
            action.text = w[1];
            bool known = false;
            for (const char* key : kKeys) known = known || action.text == key;
            if (!known) return fail("unknown key '" + action.text + "'");
            // Without a third word keyPhase stays Both, a press followed by a release.
            if (w.size() == 3) {
                if (w[2] == "down") {
                    action.keyPhase = ScriptAction::KeyPhase::Down;
                } else if (w[2] == "up") {
                    action.keyPhase = ScriptAction::KeyPhase::Up;
                } else {
                    return fail("expected 'down' or 'up' after the key name");
                }
            }
        } else if (verb == "tap" || verb == "screenshot") {
            action.kind = verb == "tap" ? ScriptAction::Kind::Tap : ScriptAction::Kind::Screenshot;
            // The rest of the line, so widget paths and file names may hold spaces.
            const size_t start = line.find(verb) + verb.size();
            // Only whitespace can precede the verb, so its first match in the line is the verb
            // itself. For "tap A B" the search starts at 3, `first` is 4 and `last` is 6, which
            // yields "A B" with its inner space kept.
            const size_t first = line.find_first_not_of(" \t", start);
            const size_t last = line.find_last_not_of(" \t\r");
            if (first == std::string::npos) return fail("expected '" + verb + (verb == "tap" ? " PATH'" : " FILE'"));
            action.text = line.substr(first, last - first + 1);
        } else if (verb == "quit") {
            action.kind = ScriptAction::Kind::Quit;
            if (w.size() != 1) return fail("'quit' takes nothing after it");
        } else {
            return fail("unknown action '" + verb + "'");
        }
        script.actions.push_back(std::move(action));
    }
    return script;
}

// Binary mode leaves line ends untouched; Parse copes with a '\r' itself. A file that cannot be
// opened gives an error without a line number.
Result<Script> Script::Load(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return Error{file.string() + ": cannot read the script"};
    std::ostringstream text;
    text << stream.rdbuf();
    return Parse(text.str(), file.string());
}

}  // namespace tw
