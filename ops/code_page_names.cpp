#include "ops/code_page_names.h"

#include "core/format.h"
#include "host/host.h"
#include "host/messages.h"
#include "ui/message_builder.h"

void ShowNameNotHeld(int titleId, const String& name) {
    char line[MAX_PATH + 128];
    FormatText(line, sizeof line, GetMsg(MNameNotHeld), name.Data());
    MessageBuilder box(0, "Failure");
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, titleId, line, MCodePageOnly, -1);
}

bool RefuseUnheldNames(const PanelItem* items, int count, int titleId, bool silent) {
    for (int i = 0; i < count; ++i) {
        if (!items[i].unrepresentable) continue;
        if (!silent) ShowNameNotHeld(titleId, items[i].name);
        return true;
    }
    return false;
}
