/*
 * Plays a plugin's message box against the scenario. HostMessage gathers the texts and flags into
 * a MessageCall; PlayMessage splits them into title, body and buttons, and whether there are
 * buttons decides the rest. A box with buttons takes a queued answer and returns its index, or -1
 * for Esc. A box without them is counted as progress, may run triggers and returns -1 without
 * asking for an answer.
 */
#include <windows.h>

#include <algorithm>

#include "farhost/host_state.h"
#include "farhost/pictures.h"
#include "farhost/services.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

// The result holds at least one text, so there is a title even for an empty string. "T\nline\n"
// gives "T", "line" and "", because what follows the last break is kept.
std::vector<std::string> SplitAllInOne(const std::string& all) {
    std::vector<std::string> texts;
    size_t start = 0, end;
    while ((end = all.find('\n', start)) != std::string::npos) {
        texts.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    texts.push_back(all.substr(start));
    return texts;
}

namespace {

std::vector<std::string> StandardButtons(DWORD buttonSet) {
    switch (buttonSet) {
    case FMSG_MB_OK: return {"Ok"};
    case FMSG_MB_OKCANCEL: return {"Ok", "Cancel"};
    case FMSG_MB_ABORTRETRYIGNORE: return {"Abort", "Retry", "Ignore"};
    case FMSG_MB_YESNO: return {"Yes", "No"};
    case FMSG_MB_YESNOCANCEL: return {"Yes", "No", "Cancel"};
    case FMSG_MB_RETRYCANCEL: return {"Retry", "Cancel"};
    default: return {};  // the host's switch adds nothing for other values
    }
}

// The texts as the host reads them: an array, or with FMSG_ALLINONE one
// text split at '\n'. False when the host would show nothing.
bool CollectTexts(DWORD flags, const char* const* items, int itemsNumber, std::vector<std::string>& texts) {
    if (!items) return false;
    if (flags & FMSG_ALLINONE) {
        // With this flag items is not an array but the text itself, hence the cast; itemsNumber is
        // not used.
        texts = SplitAllInOne((const char*)items);
        return true;
    }
    // A title alone is enough with FMSG_ERRORTYPE, since PlayMessage adds the system's error text
    // as the body.
    if (itemsNumber < 2 && !(flags & FMSG_ERRORTYPE)) return false;
    for (int i = 0; i < itemsNumber; ++i) texts.push_back(items[i] ? items[i] : "");
    return !texts.empty();
}

// The system's text for the error the plugin left, in the console's code page.
std::string ErrorText(DWORD error) {
    // Zeroed so that an error without a system text gives an empty line.
    char text[512] = {0};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text,
                   nullptr);
    CharToOemA(text, text);
    return Trimmed(text);
}

std::string Fields(const std::string& title, const std::vector<std::string>& body,
                   const std::vector<std::string>& buttons) {
    std::string fields = " | " + Quoted(title);
    for (const std::string& line : body) {
        // A leading \x01 or \x02 marks a separator, single or double, and what follows it is the
        // separator's own text.
        if (!line.empty() && (line[0] == '\x01' || line[0] == '\x02'))
            fields += std::string(" | ") + (line[0] == '\x01' ? "---" : "===") + (line.size() > 1 ? Quoted(line.substr(1)) : "");
        else
            fields += " | " + Quoted(line);
    }
    if (!buttons.empty()) fields += " |";
    for (const std::string& button : buttons) fields += " [" + button + "]";
    return fields;
}

int Answered(size_t buttonCount, std::string& note) {
    Answer answer;
    std::string why;
    if (!Host.answers.Take(Answer::BUTTON, answer, why)) {
        note = UnansweredNote(why);
        return -1;
    }
    if (answer.kind == Answer::ESC) return -1;
    if (answer.index >= (int)buttonCount) {
        note = Format(" BAD ANSWER (button %d of %d; answered Esc) %s", answer.index, (int)buttonCount,
                      answer.source.c_str());
        Host.scriptFailed = true;
        return -1;
    }
    return answer.index;
}

}  // namespace

int PlayMessage(const MessageCall& box) {
    std::vector<std::string> texts = box.texts;
    std::string header = box.header;
    std::vector<std::string> buttons;
    if (box.buttonSet) {
        // A standard set ignores buttonsNumber, and all texts after the title stay in the body.
        buttons = StandardButtons(box.buttonSet);
    } else {
        // The buttons are the last texts. With "T", "a", "Ok", "Cancel" and 2 buttons the body
        // keeps "a"; a count of 9 is cut to 3, which leaves the title for texts[0]. The texts must
        // not be empty, which HostMessage ensures through CollectTexts.
        int count = std::max(0, std::min(box.buttonsNumber, (int)texts.size() - 1));
        buttons.assign(texts.end() - count, texts.end());
        texts.resize(texts.size() - count);
    }
    std::string title = texts[0];
    std::vector<std::string> body(texts.begin() + 1, texts.end());
    if (box.errorType) {
        body.insert(body.begin(), ErrorText(box.lastError));
        header += Format(" error=%lu", box.lastError);
    }
    std::string fields = Fields(title, body, buttons) + Host.ThreadNote();
    if (buttons.empty()) {
        // Drawn and left on screen: the plugin's way to show progress.
        int number = Host.progress.NextBox();
        // The flag is true for the first box and each multiple of progressEvery: with 10, for
        // boxes 1, 10, 20. The event below is recorded for every box.
        Record.Picture(MessagePicture(title, body, buttons, box.leftAlign),
                       number == 1 || number % Host.progressEvery == 0);
        Record.Event(Format("PROGRESS %d t=%lums %s%s", number, Record.Elapsed(), header.c_str(), fields.c_str()));
        Host.progress.RunTriggers(number);
        return -1;
    }
    Record.Picture(MessagePicture(title, body, buttons, box.leftAlign));
    std::string note;
    int result = Answered(buttons.size(), note);
    Record.Event(Format("MESSAGE %s buttons=%d%s -> %d%s", header.c_str(), (int)buttons.size(), fields.c_str(),
                        result, note.c_str()));
    return result;
}

void RecordNothingShown(const std::string& header, int itemsNumber) {
    Record.Event(Format("MESSAGE %s items=%d -> -1 (nothing shown: fewer than 2 items)%s", header.c_str(),
                        itemsNumber, Host.ThreadNote().c_str()));
}

int WINAPI HostMessage(int pluginNumber, DWORD flags, const char* helpTopic, const char* const* items,
                       int itemsNumber, int buttonsNumber) {
    // Read before anything else, since the calls below could change the thread's last error.
    DWORD lastError = GetLastError();
    CheckPluginNumber("Message", pluginNumber);
    MessageCall box;
    box.header = Format("flags=0x%lx help=%s", flags, Quoted(helpTopic).c_str());
    if (!CollectTexts(flags, items, itemsNumber, box.texts)) {
        // PlayMessage is not reached, so the queue keeps its answer for a later box.
        RecordNothingShown(box.header, itemsNumber);
        return -1;
    }
    box.buttonsNumber = buttonsNumber;
    box.buttonSet = flags & FMSG_MB_MASK;
    box.errorType = (flags & FMSG_ERRORTYPE) != 0;
    box.leftAlign = (flags & FMSG_LEFTALIGN) != 0;
    box.lastError = lastError;
    return PlayMessage(box);
}
