/*
 * Translates between the description text and a Player. Reading goes line by line: SplitLine cuts
 * a line into tokens, ParseLine chooses by the first word, and LineParser hands out the rest while
 * checking kind and range. The first error stops the reading and travels up as a message, to which
 * ParsePlayer adds the line number. Writing produces lines that the same reader understands, so a
 * keyword or option changed on one side must change on the other.
 */
#include "sim/player_text.h"

#include <string_view>
#include <vector>

namespace {

// Indexed by FaultCommand in both directions, so the words must stand in the order of that enum.
const char* const FaultWords[] = {"download", "upload", "erase", "format", "any", "move", "rename", "find", "findnext"};

struct Token {
    std::string text;
    // Kept because quotes change the meaning: a quoted token passes as a text, but never as a
    // keyword or a number.
    bool quoted;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The quoted text starting at line[at] (the opening quote); at ends behind
// the closing quote.
bool ReadQuoted(std::string_view line, size_t& at, std::string& text, std::string& error) {
    for (++at; at < line.size(); ++at) {
        char c = line[at];
        if (c == '"') {
            ++at;
            return true;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash at the very end of the line gives kind 0 and ends as a bad escape.
        char kind = at + 1 < line.size() ? line[at + 1] : 0;
        if (kind == '"' || kind == '\\') {
            text += kind;
            ++at;
        } else if (kind == 'x' && at + 3 < line.size() && HexDigit(line[at + 2]) >= 0 && HexDigit(line[at + 3]) >= 0 &&
                   (HexDigit(line[at + 2]) | HexDigit(line[at + 3])) != 0) {
            // \x41 becomes 4 * 16 + 1 = 65, the letter A. Moving on by 3 stops at the last digit,
            // and the loop's own step goes past it.
            text += static_cast<char>(HexDigit(line[at + 2]) * 16 + HexDigit(line[at + 3]));
            at += 3;
        } else {
            error = "bad escape (use \\\", \\\\ or \\xHH with HH not 00)";
            return false;
        }
    }
    error = "missing closing quote";
    return false;
}

// Into tokens, emptied first; a vector kept from line to line keeps its room.
bool SplitLine(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    tokens.clear();
    size_t at = 0;
    while (true) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        // A # opens a comment only where a token would begin: "a#b" is one word, and a # inside
        // quotes is text. As CR counts as a blank, files with CR LF line ends read the same.
        if (at == line.size() || line[at] == '#') return true;
        Token token{std::string(), line[at] == '"'};
        if (token.quoted) {
            // No blank is needed after a closing quote; what follows directly starts a new token.
            if (!ReadQuoted(line, at, token.text, error)) return false;
        } else {
            size_t start = at;
            while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
            token.text.assign(line.substr(start, at - start));
        }
        tokens.push_back(std::move(token));
    }
}

// Decimal, or hexadecimal after 0x; digits only, up to 32 bits.
bool ToNumber(const std::string& text, uint32_t& value) {
    // A bare "0x" is not taken as hexadecimal and then fails at the x, since no digit follows it.
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    size_t at = hex ? 2 : 0;
    if (at == text.size()) return false;
    uint64_t number = 0;
    for (; at < text.size(); ++at) {
        int digit = hex ? HexDigit(text[at]) : (text[at] >= '0' && text[at] <= '9' ? text[at] - '0' : -1);
        if (digit < 0) return false;
        number = number * (hex ? 16 : 10) + digit;
        // Checked after every digit, so number is at most 0xFFFFFFFF before the next step and the
        // 64-bit product cannot wrap. 4294967295 passes, 4294967296 does not.
        if (number > 0xFFFFFFFFull) return false;
    }
    value = static_cast<uint32_t>(number);
    return true;
}

// A cursor over the tokens of one line. Each reader either takes its token and moves on, or sets
// the error and returns false without moving, so calls can be chained with &&. It refers to the
// caller's tokens and error, which must outlive it.
class LineParser {
public:
    // Starts at 1: token 0 is the keyword that ParseLine has already looked at.
    LineParser(const std::vector<Token>& tokens, std::string& error) : tokens(tokens), next(1), error(error) {}

    bool AtEnd() const { return next == tokens.size(); }

    bool Word(std::string& word) {
        if (AtEnd() || tokens[next].quoted) return Fail("a word expected");
        word = tokens[next++].text;
        return true;
    }

    // Takes quoted and bare tokens alike, so a name without blanks needs no quotes.
    bool Text(std::string& text) {
        if (AtEnd()) return Fail("a text expected");
        text = tokens[next++].text;
        return true;
    }

    bool Number(uint32_t& value, uint32_t limit = 0xFFFFFFFF) {
        // On failure value may already hold a number above the limit, so callers must not use it
        // then.
        if (AtEnd() || tokens[next].quoted || !ToNumber(tokens[next].text, value) || value > limit)
            return Fail("a number up to " + std::to_string(limit) + " expected");
        ++next;
        return true;
    }

    bool Unsigned(unsigned& value) {
        uint32_t number;
        if (!Number(number)) return false;
        value = number;
        return true;
    }

    bool Flag(bool& value) {
        uint32_t number;
        if (!Number(number, 1)) return false;
        value = number != 0;
        return true;
    }

    // Reports tokens left over, so that a misspelt or surplus word is not silently ignored.
    bool Finish() { return AtEnd() || Fail("unexpected \"" + tokens[next].text + "\""); }

    // Returns false so that a caller can report and leave in one statement.
    bool Fail(const std::string& why) {
        error = why;
        return false;
    }

private:
    const std::vector<Token>& tokens;
    size_t next;
    std::string& error;
};

// Reads the kind, the count and then options in any order, and checks the combination only when
// all are known. "fault upload 4096 front" gives FAULT_UPLOAD with afterBytes 4096 and front set.
bool ParseFault(LineParser& line, Player& player) {
    std::string word;
    PlayerFault fault;
    if (!line.Word(word)) return false;
    int kind = 0;
    while (kind <= FAULT_FIND_NEXT && word != FaultWords[kind]) ++kind;
    if (kind > FAULT_FIND_NEXT)
        return line.Fail("download, upload, erase, format, any, move, rename, find or findnext expected");
    fault.command = static_cast<FaultCommand>(kind);
    if (!line.Number(fault.afterBytes)) return false;
    while (!line.AtEnd()) {
        if (!line.Word(word)) return false;
        if (word == "unplug")
            fault.unplug = true;
        else if (word == "truncate")
            fault.truncate = true;
        else if (word == "front")
            fault.front = true;
        else if (word == "unstored")
            fault.unstored = true;
        else if (word == "exit")
            fault.exit = true;
        else if (word == "hang")
            fault.hang = true;
        else
            return line.Fail("only \"unplug\", \"truncate\", \"front\", \"unstored\", \"exit\" and \"hang\" may follow the count");
    }
    if (fault.exit && fault.hang) return line.Fail("a fault either exits or hangs");
    // Truncate, front and unstored make the command report success, which a call that never
    // returns cannot do.
    if ((fault.exit || fault.hang) && fault.Succeeds()) return line.Fail("a fault that exits or hangs reports nothing");
    // Without exit or hang a find fault would have no effect to describe, so it is refused here.
    if (fault.command == FAULT_FIND && !fault.exit && !fault.hang) return line.Fail("a find fault exits or hangs");
    if (fault.truncate && fault.command != FAULT_DOWNLOAD && fault.command != FAULT_UPLOAD)
        return line.Fail("only a download or an upload can be truncated");
    if ((fault.front || fault.unstored) && fault.command != FAULT_UPLOAD)
        return line.Fail("only an upload can store in front or store nothing");
    // The order of the lines is kept, and FaultFor takes the first match: of two faults for one
    // command, the earlier line fires first.
    player.faults.push_back(fault);
    return true;
}

// Changes the memory in place, so a second line for the same index adds to the first or overrides
// it. The loop runs to the end of the line, which makes Finish needless.
bool ParseMemory(LineParser& line, Player& player) {
    uint32_t index;
    if (!line.Number(index, 1)) return false;
    PlayerMemory& memory = player.memories[index];
    while (!line.AtEnd()) {
        std::string word;
        if (!line.Word(word)) return false;
        if (word == "capacity") {
            if (!line.Number(memory.capacity, 0x7FFFFFFF)) return false;
        } else if (word == "free") {
            if (!line.Number(memory.freeOverride, 0x7FFFFFFF)) return false;
            // Marks the value as given, so that "free 0" means a full memory and not a missing
            // override.
            memory.hasFree = true;
        } else if (word == "absent") {
            memory.absent = true;
        } else {
            return line.Fail("capacity N, free N or absent expected");
        }
    }
    return true;
}

// The file numbers each memory holds so far: a repeat is found without a
// look through the files before it.
class TakenNumbers {
public:
    // One flag for each 16-bit number in each of the two memories, 131072 in all.
    TakenNumbers() : taken(2 * 0x10000) {}
    // False when memory already has number.
    bool Take(uint32_t memory, unsigned number) {
        // Memory 1, number 5 is slot 65541. The index is not checked here: memory must be 0 or 1
        // and number at most 0xFFFF, as ParseFile ensures by its limits.
        std::vector<bool>::reference slot = taken[memory * 0x10000 + number];
        if (slot) return false;
        slot = true;
        return true;
    }

private:
    std::vector<bool> taken;
};

// The number and name are required and come in that order; date, time and size may follow in any
// order and default to 0.
bool ParseFile(LineParser& line, Player& player, TakenNumbers& numbers) {
    uint32_t index, number;
    PlayerFile file;
    if (!line.Number(index, 1) || !line.Number(number, 0xFFFF) || !line.Text(file.name)) return false;
    file.number = number;
    // The limit counts bytes after the escapes are resolved, so \x41 counts as one.
    if (file.name.size() > PLAYER_NAME_LIMIT) return line.Fail("name longer than 1035 bytes");
    while (!line.AtEnd()) {
        std::string word;
        if (!line.Word(word)) return false;
        if (word == "date" || word == "time") {
            uint32_t value;
            if (!line.Number(value, 0xFFFF)) return false;
            (word == "date" ? file.date : file.time) = value;
        } else if (word == "size") {
            if (!line.Number(file.size)) return false;
        } else {
            return line.Fail("date N, time N or size N expected");
        }
    }
    if (!numbers.Take(index, file.number)) return line.Fail("file number used twice in this memory");
    // The order of the file lines becomes the playing order.
    player.memories[index].files.push_back(std::move(file));
    return true;
}

// Needs at least one token; ParsePlayer skips blank and comment lines for that reason.
bool ParseLine(const std::vector<Token>& tokens, Player& player, TakenNumbers& numbers, std::string& error) {
    LineParser line(tokens, error);
    const std::string& key = tokens[0].text;
    if (tokens[0].quoted) return line.Fail("a line starts with a word");
    if (key == "name") return line.Text(player.name) && line.Finish();
    if (key == "speed") return line.Number(player.speed) && line.Finish();
    // Finish comes before the test for zero, so a surplus word is reported first.
    if (key == "chunk") return line.Number(player.chunk) && line.Finish() && (player.chunk || line.Fail("chunk 0"));
    if (key == "connect_failures") return line.Unsigned(player.connectFailures) && line.Finish();
    if (key == "connect_delay_ms") return line.Unsigned(player.connectDelayMs) && line.Finish();
    if (key == "notify_delay_ms") return line.Unsigned(player.notifyDelayMs) && line.Finish();
    if (key == "closing_ms") return line.Unsigned(player.closingMs) && line.Finish();
    if (key == "unplugged") return line.Flag(player.unplugged) && line.Finish();
    if (key == "replug") return line.Unsigned(player.replug) && line.Finish();
    if (key == "position_calls") return line.Unsigned(player.positionCalls) && line.Finish();
    if (key == "fault") return ParseFault(line, player);
    if (key == "memory") return ParseMemory(line, player);
    if (key == "file") return ParseFile(line, player, numbers);
    return line.Fail("unknown line \"" + key + "\"");
}

// At least count hexadecimal digits, capitals.
void AppendHex(std::string& out, unsigned value, int count) {
    // 5 with count 2 gives "05"; 0x12345 with count 4 grows to five digits, so nothing is cut off.
    // Stopping at 8 keeps the shift below 32 bits.
    static const char digits[] = "0123456789ABCDEF";
    while (count < 8 && (value >> (4 * count)) != 0) ++count;
    for (int shift = 4 * (count - 1); shift >= 0; shift -= 4) out += digits[(value >> shift) & 0xF];
}

void AppendHex16(std::string& out, unsigned value) {
    out += "0x";
    AppendHex(out, value, 4);
}

void AppendQuoted(std::string& out, const std::string& text) {
    out += '"';
    // Taken as unsigned, as a signed char above 0x7F would be negative and miss the range test
    // below.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            AppendHex(out, c, 2);
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

// Writes the memory line and then its files in playing order, the order ParseFile restores.
void FormatMemory(const Player& player, int index, std::string& out) {
    const PlayerMemory& memory = player.memories[index];
    out += "memory " + std::to_string(index) + " capacity " + std::to_string(memory.capacity);
    if (memory.hasFree) out += " free " + std::to_string(memory.freeOverride);
    if (memory.absent) out += " absent";
    out += '\n';
    // Appended piece by piece: a description of many files is written at
    // every change.
    for (const PlayerFile& file : memory.files) {
        out += "file ";
        out += std::to_string(index);
        out += ' ';
        out += std::to_string(file.number);
        out += ' ';
        AppendQuoted(out, file.name);
        out += " date ";
        AppendHex16(out, file.date);
        out += " time ";
        AppendHex16(out, file.time);
        out += " size ";
        out += std::to_string(file.size);
        out += '\n';
    }
}

}  // namespace

bool ParsePlayer(const std::string& text, Player& player, std::string& error) {
    // Starts from the defaults, so keys that are absent do not keep values from an earlier player.
    // After a failure player holds what was read up to the bad line.
    player = Player();
    TakenNumbers numbers;
    std::vector<Token> tokens;
    size_t start = 0;
    // Blank and comment lines count too, so the number in the error matches what an editor shows.
    for (int number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        // The last line needs no line break.
        if (end == std::string::npos) end = text.size();
        std::string why;
        if (!SplitLine(std::string_view(text).substr(start, end - start), tokens, why) ||
            (!tokens.empty() && !ParseLine(tokens, player, numbers, why))) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Settings are written even at their defaults, while fault options appear only when set. The
// opening # line is skipped on reading.
std::string FormatPlayer(const Player& player) {
    std::string out = "# A player of the simulated usbctrl.dll; the format is in sim/README.md.\n";
    out += "name " + QuoteText(player.name) + '\n';
    out += "speed " + std::to_string(player.speed) + '\n';
    out += "chunk " + std::to_string(player.chunk) + '\n';
    out += "connect_failures " + std::to_string(player.connectFailures) + '\n';
    out += "connect_delay_ms " + std::to_string(player.connectDelayMs) + '\n';
    out += "notify_delay_ms " + std::to_string(player.notifyDelayMs) + '\n';
    out += "closing_ms " + std::to_string(player.closingMs) + '\n';
    out += "unplugged " + std::string(player.unplugged ? "1" : "0") + '\n';
    out += "replug " + std::to_string(player.replug) + '\n';
    out += "position_calls " + std::to_string(player.positionCalls) + '\n';
    // Written in list order, since that order decides which fault fires first.
    for (const PlayerFault& fault : player.faults)
        out += std::string("fault ") + FaultWords[fault.command] + ' ' + std::to_string(fault.afterBytes) +
               (fault.unplug ? " unplug" : "") + (fault.truncate ? " truncate" : "") + (fault.front ? " front" : "") +
               (fault.unstored ? " unstored" : "") + (fault.exit ? " exit" : "") + (fault.hang ? " hang" : "") + '\n';
    FormatMemory(player, 0, out);
    FormatMemory(player, 1, out);
    return out;
}

std::string QuoteText(const std::string& text) {
    std::string out;
    AppendQuoted(out, text);
    return out;
}
