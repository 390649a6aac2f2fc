#include "ops/code_page_names.h"

#include "core/format.h"
#include "core/text_form.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/put_sources.h"
#include "ui/message_builder.h"

void ShowNameNotHeld(int titleId, const String& name) {
    char line[MAX_PATH + 128];
    FormatText(line, sizeof line, GetMsg(MNameNotHeld), name.Data());
    MessageBuilder box(0, "Failure");
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, titleId, line, MCodePageOnly, -1);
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
