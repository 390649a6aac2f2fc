/*
 * Turns a sync plan into a box of figures and offers only the choices that the free space and the
 * source allow. AskSyncPlan builds the box anew each round, since looking through the list or
 * declining a removal leads back to it. The loop ends with a choice or a cancel, and the plan
 * itself is only read.
 */
#include "tools/sync_plan_box.h"

#include "core/format.h"
#include "core/text_form.h"
#include "device/device_panel.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/console_width.h"
#include "ops/put_sources.h"
#include "ops/shorten.h"
#include "tools/sync_plan.h"
#include "ui/menu_builder.h"
#include "ui/message_builder.h"

enum { BOX_MARGIN = 16 };

namespace {

const char* Kilobytes(char* digits, int size, ULONGLONG bytes) {
    // Rounds up, so 1 byte shows as 1 and 1025 bytes as 2: a size to be copied is not shown as
    // smaller than it is.
    FormatDecimal(digits, size, (bytes + 1023) / 1024);
    return digits;
}

// The free space after, or by how much it does not fit.
void AddRoomLine(MessageBuilder& box, LONGLONG after, int fitsId, int shortId) {
    char digits[32];
    // Free space is rounded down and a shortage up, so neither looks better than it is: 2047 bytes
    // left show as 1, and 1 byte too few also as 1.
    if (after >= 0) {
        FormatDecimal(digits, sizeof digits, static_cast<ULONGLONG>(after) / 1024);
        box.AddFormatted(GetMsg(fitsId), digits);
    } else
        box.AddFormatted(GetMsg(shortId), Kilobytes(digits, sizeof digits, static_cast<ULONGLONG>(-after)));
}

void AddFigures(MessageBuilder& box, const SyncPlan& plan, const String& folder) {
    char shown[MAX_PATH];
    CopyTextCut(shown, sizeof shown, folder.Data());
    // On a console 80 columns wide this leaves 56 for the path.
    ShortenPath(shown, ConsoleWidth() - BOX_MARGIN - 8);
    box.AddFormatted(GetMsg(MSyncSource), shown);
    box.AddFormatted(GetMsg(MSyncMemory), GetMsg(plan.memory == 1 ? MExternalMemory : MInternalMemory));
    box.AddSeparator();
    char digits[32];
    box.AddFormatted(GetMsg(MSyncToCopy), plan.copies, Kilobytes(digits, sizeof digits, plan.copyBytes));
    box.AddFormatted(GetMsg(MSyncThere), plan.there);
    if (plan.onlyOnPlayer.count == 0) {
        AddRoomLine(box, plan.FreeAfter(false), MSyncFreeAfter, MSyncShort);
        return;
    }
    box.AddFormatted(GetMsg(MSyncOnlyOnPlayer), plan.onlyOnPlayer.count, Kilobytes(digits, sizeof digits, plan.onlyBytes));
    box.AddLine(MSyncNowhereElse);
    box.AddLine(plan.sourceLeftOut ? MSyncSourceLeftOut : MSyncChoose);
    box.AddSeparator();
    // With part of the source left out no removal is offered, so only the figure for keeping the
    // files is shown.
    if (plan.sourceLeftOut) {
        AddRoomLine(box, plan.FreeAfter(false), MSyncFreeAfter, MSyncShort);
        return;
    }
    AddRoomLine(box, plan.FreeAfter(false), MSyncFreeKeeping, MSyncShortKeeping);
    AddRoomLine(box, plan.FreeAfter(true), MSyncFreeRemoving, MSyncShort);
}

// Every action, for the user to look through.
void ShowActions(const SyncPlan& plan) {
    MenuBuilder menu(BOX_KIND_SYNC_ACTIONS, MSyncListTitle, MENU_WRAPMODE, "Sync");
    char line[MAX_PATH + 64];
    for (int i = 0; i < plan.files.count; ++i) {
        const SyncFile& file = *plan.files.At(i);
        // Files already there need no action and get no line.
        if (file.there) continue;
        FormatText(line, sizeof line, GetMsg(file.Replaces() ? MSyncListReplace : MSyncListCopy), file.name.Data());
        menu.AddItem(line, false, 0);
    }
    for (int i = 0; i < plan.onlyOnPlayer.count; ++i) {
        FormatText(line, sizeof line, GetMsg(MSyncListOnly), plan.onlyOnPlayer.At(i)->Name.Data());
        menu.AddItem(line, false, 0);
    }
    menu.AddItem(MSyncListOrder, false, 0);
    // The answer is not used: the list is only for reading, and the caller shows the plan again.
    menu.Show();
}

bool ConfirmRemoval(const SyncPlan& plan) {
    // When the host does not confirm deletions, the choice in the plan's box is enough.
    if (!CurrentHost->Confirms(CONFIRM_DELETE)) return true;
    char text[256];
    FormatText(text, sizeof text, GetMsg(MSyncRemoveQuestion), plan.onlyOnPlayer.count);
    MessageBuilder box(BOX_KIND_SYNC_REMOVAL, BOX_WARNING, "Sync");
    box.AddLine(MSyncTitle);
    box.AddLine(text);
    box.AddLine(MSyncNowhereElse);
    box.AddButton(MSyncRemove);
    box.AddButton(MCancel);
    // Remove is button 0 here; any other answer counts as a refusal.
    return box.Show() == 0;
}

}  // namespace

SyncChoice AskSyncPlan(const SyncPlan& plan, const String& folder) {
    for (;;) {
        MessageBuilder box(BOX_KIND_SYNC_PLAN, BOX_LEFTALIGN, "Sync");
        box.AddLine(MSyncTitle);
        AddFigures(box, plan, folder);
        // Runs parallel to the buttons: each choice is stored at the index its button gets, so the
        // two must be added together. With player-only files, a whole source and enough room, Keep
        // is 0, Fetch 1, Remove 2, the list 3 and Cancel 4.
        SyncChoice choices[5];
        int count = 0;
        bool only = plan.onlyOnPlayer.count > 0;
        if (!only && plan.FreeAfter(false) >= 0) {
            box.AddButton(MSyncGo);
            choices[count++] = SYNC_GO;
        }
        if (only && plan.FreeAfter(false) >= 0) {
            box.AddButton(MSyncKeep);
            choices[count++] = SYNC_KEEP;
        }
        // Fetch needs the same room as Remove, because a fetched file is erased from the player as
        // well.
        if (only && !plan.sourceLeftOut && plan.FreeAfter(true) >= 0) {
            box.AddButton(MSyncFetch);
            choices[count++] = SYNC_FETCH;
            box.AddButton(MSyncRemove);
            choices[count++] = SYNC_REMOVE;
        }
        int list = box.AddButton(MSyncList);
        box.AddButton(MCancel);
        int answer = box.Show();
        // Cancel comes right after the list, so anything past the list, or negative, cancels.
        // Answers below the list are then valid indexes into choices.
        if (answer < 0 || answer > list) return SYNC_CANCEL;
        if (answer == list) {
            ShowActions(plan);
            continue;
        }
        // Only a plain removal is asked about again; a fetch leaves a copy in the source's folder.
        if (choices[answer] == SYNC_REMOVE && !ConfirmRemoval(plan)) continue;
        return choices[answer];
    }
}
