#include "ops/code_page_names.h"

#include "core/format.h"
#include "core/text_form.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/console_width.h"
#include "ops/put_sources.h"
#include "ops/shorten.h"
#include "ui/message_builder.h"

// The frame and the margins of a message box; the least of a name shown.
enum { BOX_MARGIN = 16, NAME_LEAST = 30 };

// The name on a line of its own, cut to the screen as the host draws it.
void ShowNameNotHeld(int titleId, const String& name) {
    char shown[MAX_PATH];
    CopyTextTail(shown, sizeof shown, name.Data());
    int room = ConsoleWidth() - BOX_MARGIN;
    ShortenPath(shown, room > NAME_LEAST ? room : NAME_LEAST);
    MessageBuilder box(BOX_KIND_NAME_NOT_HELD, 0, "Failure");
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, titleId, MNameNotHeld, shown, MCodePageOnly, -1);
}

bool RefuseUnheldNames(const PutSteps& steps, int titleId, bool silent) {
    for (int i = 0; i < steps.steps.count; ++i) {
        const PutStep& step = *steps.steps.At(i);
        String ansi;
        if (step.folder || AnsiFromText(String(NamePart(step.name.Data())), ansi)) continue;
        if (!silent) ShowNameNotHeld(titleId, step.shown);
        return true;
    }
    return false;
}
