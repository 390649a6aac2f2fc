#include <windows.h>

#include <algorithm>

#include "farhost/host_state.h"
#include "farhost/pictures.h"
#include "farhost/services.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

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
        std::string all = (const char*)items;
        size_t start = 0, end;
        while ((end = all.find('\n', start)) != std::string::npos) {
            texts.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        texts.push_back(all.substr(start));
        return true;
    }
    if (itemsNumber < 2 && !(flags & FMSG_ERRORTYPE)) return false;
    for (int i = 0; i < itemsNumber; ++i) texts.push_back(items[i] ? items[i] : "");
    return !texts.empty();
}

// The system's text for the error the plugin left, in the console's code page.
std::string ErrorText(DWORD error) {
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

int WINAPI HostMessage(int pluginNumber, DWORD flags, const char* helpTopic, const char* const* items,
                       int itemsNumber, int buttonsNumber) {
    DWORD lastError = GetLastError();
    CheckPluginNumber("Message", pluginNumber);
    std::string header = Format("flags=0x%lx help=%s", flags, Quoted(helpTopic).c_str());
    std::vector<std::string> texts;
    if (!CollectTexts(flags, items, itemsNumber, texts)) {
        Record.Event(Format("MESSAGE %s items=%d -> -1 (nothing shown: fewer than 2 items)%s", header.c_str(),
                            itemsNumber, Host.ThreadNote().c_str()));
        return -1;
    }
    std::vector<std::string> buttons;
    DWORD buttonSet = flags & FMSG_MB_MASK;
    if (buttonSet) {
        buttons = StandardButtons(buttonSet);
    } else {
        int count = std::max(0, std::min(buttonsNumber, (int)texts.size() - 1));
        buttons.assign(texts.end() - count, texts.end());
        texts.resize(texts.size() - count);
    }
    std::string title = texts[0];
    std::vector<std::string> body(texts.begin() + 1, texts.end());
    if (flags & FMSG_ERRORTYPE) {
        body.insert(body.begin(), ErrorText(lastError));
        header += Format(" error=%lu", lastError);
    }
    std::string fields = Fields(title, body, buttons) + Host.ThreadNote();
    if (buttons.empty()) {
        // Drawn and left on screen: the plugin's way to show progress.
        int box = Host.progress.NextBox();
        Record.Picture(MessagePicture(title, body, buttons, (flags & FMSG_LEFTALIGN) != 0),
                       box == 1 || box % Host.progressEvery == 0);
        Record.Event(Format("PROGRESS %d t=%lums %s%s", box, Record.Elapsed(), header.c_str(), fields.c_str()));
        Host.progress.RunTriggers(box);
        return -1;
    }
    Record.Picture(MessagePicture(title, body, buttons, (flags & FMSG_LEFTALIGN) != 0));
    std::string note;
    int result = Answered(buttons.size(), note);
    Record.Event(Format("MESSAGE %s buttons=%d%s -> %d%s", header.c_str(), (int)buttons.size(), fields.c_str(),
                        result, note.c_str()));
    return result;
}
