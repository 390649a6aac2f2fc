/*
 * Turns the text of a scenario into a list of actions, or into one error that names the line. Each
 * line is split into tokens that remember whether they were quoted, a parser picks the command
 * from a table and fills the fields that command uses, and the order of actions around exit is
 * checked last. Reading stops at the first bad line. Relative folders are resolved against the
 * folder of the script, so a scenario does not depend on the current directory.
 */
#include "farhost/script.h"

#include <windows.h>

#include <fstream>
#include <sstream>

#include "farhost/text_util.h"
#include "farhost/wide_text.h"
#include "far1/far_api.h"

namespace {

// A word and whether any part of it stood in quotes. Quoting is how a script passes a file or
// event name that would otherwise read as a keyword or a number.
struct Token {
    std::string text;
    bool quoted = false;

    // A quoted word never matches, so "move" in quotes is a name and not the option.
    bool Is(const char* word) const { return !quoted && SameTextIgnoringCase(text, word); }
};

// Words split at blanks; double quotes group blanks into a word ("" inside
// quotes is one quote); '#' at the start of a word begins a comment.
bool Tokenize(const std::string& line, std::vector<Token>& tokens, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // Reached only between words, so a '#' inside a word, as in a#b, stays part of it.
        if (line[i] == '#') break;
        Token token;
        bool inQuotes = false;
        // Blanks end the word only outside quotes. Quotes may open and close in the middle of a
        // word: a" b"c gives the one word a bc.
        for (; i < line.size() && (inQuotes || (line[i] != ' ' && line[i] != '\t')); ++i) {
            if (line[i] != '"') {
                token.text += line[i];
            } else if (inQuotes && i + 1 < line.size() && line[i + 1] == '"') {
                // Two quotes inside quotes give one, and the extra step skips the second: "a
                // ""b""" becomes a "b". An empty pair "" opens and closes at once and yields an
                // empty word marked as quoted.
                token.text += '"';
                ++i;
            } else {
                inQuotes = !inQuotes;
                token.quoted = true;
            }
        }
        if (inQuotes) {
            error = "a quote is not closed";
            return false;
        }
        tokens.push_back(token);
    }
    return true;
}

// Accepts a whole word in decimal, or in hexadecimal after 0x, and leaves value alone on failure.
// A leading zero does not mean octal: 010 is ten. An overflow is not reported; strtol clamps it to
// the limits of long, which on Windows is as wide as int.
bool ParseNumber(const std::string& text, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    long number = strtol(text.c_str(), &end, hex ? 16 : 10);
    // Anything left after the digits rejects the word, so 12a is no number. So does a bare 0x,
    // which is too short to count as hexadecimal and stops at the x.
    if (*end) return false;
    value = (int)number;
    return true;
}

// Parses the words of one line into one Action. It keeps references, so the tokens, folder and
// action must outlive it, and tokens must not be empty because the command word is read unchecked.
// After a false result the action may be partly filled and only error is meaningful.
class LineParser {
public:
    LineParser(const std::vector<Token>& tokens, const std::string& folder, Action& action)
        : tokens(tokens), folder(folder), action(action) {}

    bool Parse();
    std::string error;

private:
    // Returns false so that a check can set the message and leave in one statement.
    bool Fail(const std::string& message) {
        error = message;
        return false;
    }
    // Includes the command word: ExpectCount(2, 2) means a command with exactly one argument.
    size_t Count() const { return tokens.size(); }
    bool ExpectCount(size_t low, size_t high);
    bool Number(size_t at, int& value, const char* what);
    bool NonNegative(size_t at, int& value, const char* what);
    bool Key(size_t at, KeyChord& key);
    bool ParseOpen();
    bool ParseCursor();
    bool ParseFileOptions(size_t& end);
    bool ParseGet();
    bool ParsePut();
    bool ParseAnswer();
    bool ParseDialogAnswer();
    bool ParseTrigger();
    bool ParseWait();

    const std::vector<Token>& tokens;
    const std::string& folder;
    Action& action;
};

bool LineParser::ExpectCount(size_t low, size_t high) {
    if (Count() < low) return Fail("too few words");
    // tokens[high] is the first surplus word, which exists because the count is above high.
    if (Count() > high) return Fail("unexpected '" + tokens[high].text + "'");
    return true;
}

bool LineParser::Number(size_t at, int& value, const char* what) {
    // The index is checked here, so callers may ask for an optional word without checking the
    // count first.
    if (at >= Count()) return Fail(std::string("missing ") + what);
    if (!ParseNumber(tokens[at].text, value))
        return Fail(std::string("'") + tokens[at].text + "' is not a number (" + what + ")");
    return true;
}

bool LineParser::NonNegative(size_t at, int& value, const char* what) {
    if (!Number(at, value, what)) return false;
    if (value < 0) return Fail(std::string(what) + " must not be negative");
    return true;
}

bool LineParser::Key(size_t at, KeyChord& key) {
    if (at >= Count()) return Fail("missing key name");
    if (!ParseKeyName(tokens[at].text, key)) return Fail("unknown key '" + tokens[at].text + "'");
    return true;
}

bool LineParser::ParseOpen() {
    if (!ExpectCount(2, 3)) return false;
    // Two named places, or the OpenFrom value itself as a number. The item that may follow keeps
    // its default when left out.
    if (tokens[1].Is("disks"))
        action.number = OPEN_DISKMENU;
    else if (tokens[1].Is("plugins"))
        action.number = OPEN_PLUGINSMENU;
    else if (!Number(1, action.number, "OpenFrom"))
        return false;
    return Count() == 2 || Number(2, action.item, "item");
}

bool LineParser::ParseCursor() {
    if (!ExpectCount(2, 2)) return false;
    action.text = tokens[1].text;
    // cursor 12 means the item at index 12, while cursor "12" means the item named 12. The text is
    // kept in both cases.
    action.byIndex = !tokens[1].quoted && ParseNumber(tokens[1].text, action.number);
    return true;
}

// The trailing words of get, put and delete: "move" (not of delete), and
// the operation modes, in which the host itself calls them.
struct ModeWord {
    const char* word;
    unsigned bit;
};

static const ModeWord ModeWords[] = {
    {"silent", 0x01}, {"find", 0x02}, {"view", 0x04}, {"edit", 0x08},
    {"toplevel", 0x10}, {"descr", 0x20}, {"quickview", 0x40},
};

// Strips options from the back of the line and sets end to the count of words that remain. For
// "put src a.txt move silent" end goes from 5 to 3, with move set and opMode 0x01. The first word
// that is no option stops the walk, so a last file that is named like an option has to be quoted.
bool LineParser::ParseFileOptions(size_t& end) {
    end = Count();
    // Stops at 1 so that the command word is not taken for an option.
    while (end > 1) {
        const Token& word = tokens[end - 1];
        const ModeWord* mode = nullptr;
        for (const ModeWord& m : ModeWords)
            if (word.Is(m.word)) mode = &m;
        // For delete, move is not accepted and falls to the break; the caller then reports it as
        // an unexpected word.
        if (word.Is("move") && action.kind != ACT_DELETE)
            action.move = true;
        else if (mode)
            action.opMode |= mode->bit;
        else
            break;
        --end;
    }
    return true;
}

bool LineParser::ParseGet() {
    size_t end;
    ParseFileOptions(end);
    // Exactly the command and the folder may remain. With "get move" only the command is left, and
    // the folder is reported as missing.
    if (end != 2) return Fail(end < 2 ? "missing destination folder" : "unexpected '" + tokens[2].text + "'");
    action.text = ResolvePath(folder, tokens[1].text);
    return true;
}

bool LineParser::ParsePut() {
    size_t end;
    ParseFileOptions(end);
    // The command, the folder and one name make three words at least.
    if (end < 3) return Fail("put needs a source folder and at least one file");
    action.text = ResolvePath(folder, tokens[1].text);
    // Names are kept as written, relative to the source folder; whether they exist is not checked
    // while parsing.
    for (size_t i = 2; i < end; ++i) action.names.push_back(tokens[i].text);
    return true;
}

// Reads which item closes the dialog, then pairs of words that fill it. "answer dialog button 1
// set 3=abc check 5=1" gives byButton with index 1, the text abc for item 3 and the state 1 for
// item 5.
bool LineParser::ParseDialogAnswer() {
    Answer& answer = action.answer;
    answer.kind = Answer::DIALOG;
    // "button <k>": the k-th button among the dialog's items closes it.
    size_t first = 2;
    if (Count() > 2 && tokens[2].Is("button")) {
        answer.byButton = true;
        ++first;
    }
    if (!NonNegative(first, answer.index, answer.byButton ? "button" : "closing item")) return false;
    // Each step takes the keyword and its pair, so the pair's presence is checked before it is
    // read.
    for (size_t i = first + 1; i < Count(); i += 2) {
        bool isSet = tokens[i].Is("set");
        if (!isSet && !tokens[i].Is("check")) return Fail("expected 'set' or 'check', not '" + tokens[i].text + "'");
        if (i + 1 >= Count()) return Fail("missing <item>=<value> after '" + tokens[i].text + "'");
        const std::string& pair = tokens[i + 1].text;
        // Splits at the first equals sign, so a text may hold more of them: 3=a=b sets item 3 to
        // a=b. An empty text is accepted.
        size_t equals = pair.find('=');
        int item;
        // The order of the tests matters: item has no value until ParseNumber succeeds.
        if (equals == std::string::npos || !ParseNumber(pair.substr(0, equals), item) || item < 0)
            return Fail("expected <item>=<value>, not '" + pair + "'");
        std::string value = pair.substr(equals + 1);
        if (isSet) {
            // sizeof does not evaluate the null pointer; it only yields the size of Data. The >=
            // keeps one byte for the terminator, so 511 bytes is the longest text accepted.
            if (value.size() >= sizeof(((FarDialogItem*)0)->Data)) return Fail("text longer than an item's 512 bytes");
            answer.texts.push_back({item, value});
        } else {
            int state;
            if (!ParseNumber(value, state) || state < 0 || state > 2) return Fail("a check state is 0, 1 or 2");
            answer.checks.push_back({item, state});
        }
    }
    return true;
}

bool LineParser::ParseAnswer() {
    Answer& answer = action.answer;
    // Kept with the answer so that one left unused at the end can be reported with its line.
    answer.source = Format("line %d: %s", action.line, action.source.c_str());
    if (Count() < 2) return Fail("answer what? (button, esc, menu, dialog)");
    if (tokens[1].Is("esc")) {
        answer.kind = Answer::ESC;
        return ExpectCount(2, 2);
    }
    if (tokens[1].Is("button")) {
        answer.kind = Answer::BUTTON;
        return ExpectCount(3, 3) && NonNegative(2, answer.index, "button");
    }
    if (tokens[1].Is("menu")) {
        answer.kind = Answer::MENU;
        // Three words choose a line; the optional break and its key make five. With four words the
        // key is missing, which NonNegative reports.
        if (!ExpectCount(3, 5) || !NonNegative(2, answer.index, "menu line")) return false;
        if (Count() == 3) return true;
        if (!tokens[3].Is("break")) return Fail("expected 'break', not '" + tokens[3].text + "'");
        return NonNegative(4, answer.breakKey, "break key");
    }
    if (tokens[1].Is("dialog")) return ParseDialogAnswer();
    return Fail("answer button, esc, menu or dialog, not '" + tokens[1].text + "'");
}

// "<what> at progress <k>": esc, keyup <key>, press <key>, signal <name>, wait <name>.
bool LineParser::ParseTrigger() {
    ProgressTrigger& trigger = action.trigger;
    trigger.source = Format("line %d: %s", action.line, action.source.c_str());
    // at is the index where the word "at" must stand: 1 for esc, which has no argument, and 2 for
    // the others. In "signal done at progress 3" the box number is therefore word 4.
    size_t at = 1;
    if (tokens[0].Is("esc")) {
        trigger.kind = ProgressTrigger::KEY_PRESS;
        ParseKeyName("Esc", trigger.key);
    } else {
        at = 2;
        if (tokens[0].Is("keyup") || tokens[0].Is("press")) {
            trigger.kind = tokens[0].Is("keyup") ? ProgressTrigger::KEY_UP : ProgressTrigger::KEY_PRESS;
            if (!Key(1, trigger.key)) return false;
        } else {
            trigger.kind = tokens[0].Is("signal") ? ProgressTrigger::SIGNAL : ProgressTrigger::WAIT;
            if (Count() < 2) return Fail("missing event name");
            trigger.event = tokens[1].text;
        }
    }
    // Checked before the fixed words are read, as it guarantees that they and the number exist.
    if (!ExpectCount(at + 3, at + 3)) return false;
    if (!tokens[at].Is("at") || !tokens[at + 1].Is("progress")) return Fail("expected 'at progress <k>'");
    if (!NonNegative(at + 2, trigger.at, "progress box number")) return false;
    // Box 0 never comes, so such a trigger could not fire.
    if (trigger.at < 1) return Fail("progress boxes are counted from 1");
    return true;
}

bool LineParser::ParseWait() {
    // The timeout in milliseconds when the line gives none.
    action.number = 60000;
    if (!ExpectCount(2, 3)) return false;
    action.text = tokens[1].text;
    return Count() == 2 || NonNegative(2, action.number, "timeout");
}

// wait and signal are both plain commands and triggers, and an unquoted "at" tells them apart. An
// event that is itself named at has to be quoted.
bool IsTriggerLine(const std::vector<Token>& tokens) {
    for (const Token& token : tokens)
        if (token.Is("at")) return true;
    return false;
}

struct Command {
    const char* word;
    ActionKind kind;
};

const Command COMMANDS[] = {
    {"open", ACT_OPEN},       {"panel", ACT_PANEL},       {"close", ACT_CLOSE},
    {"list", ACT_LIST},       {"info", ACT_INFO},         {"key", ACT_KEY},
    {"cursor", ACT_CURSOR},   {"select", ACT_SELECT},     {"unselect", ACT_UNSELECT},
    {"get", ACT_GET},         {"put", ACT_PUT},           {"delete", ACT_DELETE},
    {"configure", ACT_CONFIGURE}, {"otherdir", ACT_OTHERDIR}, {"otherselect", ACT_OTHERSELECT},
    {"otherplugin", ACT_OTHERPLUGIN}, {"answer", ACT_ANSWER},
    {"wait", ACT_WAIT},       {"signal", ACT_SIGNAL},     {"sleep", ACT_SLEEP},
    {"note", ACT_NOTE},       {"exit", ACT_EXIT},         {"esc", ACT_TRIGGER},
    {"keyup", ACT_TRIGGER},   {"press", ACT_TRIGGER},     {"sort", ACT_SORT},
    {"devicechange", ACT_DEVICECHANGE}, {"type", ACT_TYPE},
};

bool LineParser::Parse() {
    const Token& first = tokens[0];
    bool known = false;
    for (const Command& command : COMMANDS) {
        if (first.Is(command.word)) {
            action.kind = command.kind;
            known = true;
        }
    }
    if (!known) return Fail("unknown command '" + first.text + "'");
    // Done before the switch, so that a line such as "wait done at progress 2" reaches
    // ParseTrigger and not ParseWait.
    if ((action.kind == ACT_WAIT || action.kind == ACT_SIGNAL) && IsTriggerLine(tokens)) action.kind = ACT_TRIGGER;
    switch (action.kind) {
    case ACT_OPEN: return ParseOpen();
    case ACT_PANEL: return ExpectCount(2, 2) && NonNegative(1, action.number, "panel number");
    case ACT_KEY:
    case ACT_TYPE: return ExpectCount(2, 2) && Key(1, action.key);
    case ACT_CURSOR: return ParseCursor();
    case ACT_SORT:
        if (!ExpectCount(2, 2)) return false;
        if (!tokens[1].Is("none") && !tokens[1].Is("name") && !tokens[1].Is("reverse"))
            return Fail("sort by none, name or reverse");
        action.text = tokens[1].text;
        return true;
    case ACT_SELECT:
        // select needs at least one name. unselect enters below this check, so it may come without
        // names.
        if (Count() < 2) return Fail("select which items?");
        // fall through
    case ACT_UNSELECT:
        for (size_t i = 1; i < Count(); ++i) action.names.push_back(tokens[i].text);
        return true;
    case ACT_GET: return ParseGet();
    case ACT_PUT: return ParsePut();
    case ACT_DELETE: {
        size_t end;
        ParseFileOptions(end);
        // Only the command word may remain: what delete works on is not named on its line.
        return end == 1 || Fail("unexpected '" + tokens[1].text + "'");
    }
    case ACT_OTHERSELECT:
        if (Count() < 2) return Fail("select which items?");
        for (size_t i = 1; i < Count(); ++i) action.names.push_back(tokens[i].text);
        return true;
    case ACT_OTHERPLUGIN: return ExpectCount(1, 1);
    case ACT_OTHERDIR:
        if (!ExpectCount(2, 3)) return false;
        action.text = ResolvePath(folder, tokens[1].text);
        if (Count() == 3) action.names.push_back(tokens[2].text);
        return true;
    case ACT_ANSWER: return ParseAnswer();
    case ACT_TRIGGER: return ParseTrigger();
    case ACT_WAIT: return ParseWait();
    case ACT_SIGNAL:
        if (!ExpectCount(2, 2)) return false;
        action.text = tokens[1].text;
        return true;
    case ACT_SLEEP: return ExpectCount(2, 2) && NonNegative(1, action.number, "milliseconds");
    case ACT_NOTE:
        // Joins the words with single blanks, so runs of blanks and the quotes themselves are not
        // kept.
        for (size_t i = 1; i < Count(); ++i) action.text += (i > 1 ? " " : "") + tokens[i].text;
        return true;
    // The commands left over take no arguments.
    default: return ExpectCount(1, 1);
    }
}

std::string FolderOf(const std::string& path) {
    char full[MAX_PATH * 2];
    char* namePart = nullptr;
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, &namePart);
    // namePart is null when the path ends in a separator and so names no file. Then, as on failure
    // or a path too long for the buffer, the current directory serves as the folder.
    if (length == 0 || length >= sizeof full || !namePart) return ".\\";
    // Keeps the trailing backslash, which ResolvePath relies on when it joins folder and path
    // directly.
    return std::string(full, namePart - full);
}

// Exit unloads the plugin, so what may follow neither calls it nor needs a panel: only waiting,
// signalling and notes.
bool AllowedAfterExit(ActionKind kind) {
    return kind == ACT_WAIT || kind == ACT_SIGNAL || kind == ACT_SLEEP || kind == ACT_NOTE;
}

}  // namespace

// Decides whether Play treats the action as an operation, with a new progress count and the armed
// triggers, or handles it at once. A new kind that calls the plugin has to be added here, or Play
// would record it as a note.
bool Action::CallsPlugin() const {
    switch (kind) {
    case ACT_OPEN: case ACT_CLOSE: case ACT_LIST: case ACT_INFO: case ACT_KEY: case ACT_GET:
    case ACT_PUT: case ACT_DELETE: case ACT_CONFIGURE: case ACT_EXIT:
        return true;
    default:
        return false;
    }
}

// Resolved as the characters it names: a "\\uXXXX" is a character, not a
// folder's end, and the result spells its characters the same way.
std::string ResolvePath(const std::string& folder, const std::string& path) {
    std::wstring wide = Widen(path);
    // A drive colon in second place or a leading slash or backslash makes the path absolute, so
    // the script's folder is not put before it.
    bool absolute = (wide.size() >= 2 && wide[1] == L':') || (!wide.empty() && (wide[0] == L'\\' || wide[0] == L'/'));
    std::wstring joined = absolute ? wide : Widen(folder) + wide;
    wchar_t full[MAX_PATH * 2];
    DWORD length = GetFullPathNameW(joined.c_str(), MAX_PATH * 2, full, nullptr);
    // On failure or a path too long for the buffer the joined path is returned unresolved, and its
    // use then decides.
    if (length == 0 || length >= MAX_PATH * 2) return Narrow(joined);
    std::wstring result = full;
    if (result.size() > 3 && result.back() == L'\\') result.pop_back();
    return Narrow(result);
}

// Actions are appended as lines pass, so after a false result the list still holds those before
// the bad line and should not be played.
bool ReadScript(const std::string& path, std::vector<Action>& actions, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the scenario " + path;
        return false;
    }
    std::stringstream content;
    content << file.rdbuf();
    std::string folder = FolderOf(path);
    std::vector<std::string> lines = SplitLines(content.str());
    bool exited = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<Token> tokens;
        std::string problem;
        Action action;
        // Counted from 1 over all lines, blank ones and comments included, so it matches what an
        // editor shows.
        action.line = (int)i + 1;
        action.source = Trimmed(lines[i]);
        // Skips blank and comment lines. A line with an unclosed quote makes Tokenize return false
        // and goes on to the error report below.
        if (Tokenize(lines[i], tokens, problem) && tokens.empty()) continue;
        if (problem.empty()) {
            LineParser parser(tokens, folder, action);
            if (!parser.Parse()) problem = parser.error;
        }
        if (problem.empty() && exited && !AllowedAfterExit(action.kind))
            problem = "only wait, signal, sleep and note may follow exit";
        if (!problem.empty()) {
            error = Format("%s line %d: %s: %s", path.c_str(), action.line, problem.c_str(), action.source.c_str());
            return false;
        }
        // Set after the check above, so the exit line itself passes and a second one is refused.
        exited = exited || action.kind == ACT_EXIT;
        actions.push_back(action);
    }
    return true;
}
