/*
 * Shows the plugins-menu commands and runs the chosen one against a player panel. Opening hands a
 * new panel to the caller, a sync works only with a panel that is already current, and the other
 * tools use the current panel or connect one that lives just for the run. Tools that work on a
 * single memory go through ChooseMemory first, and a negative answer there ends the command before
 * anything is changed. Formatting is confirmed once more after that.
 */
#include "tools/plugins_menu.h"

#include "core/format.h"
#include "device/connection.h"
#include "device/device_panel.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/operation_title.h"
#include "tools/fm_preset_editor.h"
#include "tools/format_memory.h"
#include "tools/playing_order.h"
#include "tools/plugin_lifecycle.h"
#include "tools/sync_folder.h"
#include "tools/sync_source.h"
#include "ui/menu_builder.h"
#include "ui/message_builder.h"

enum PluginsCommand { COMMAND_OPEN = 0, COMMAND_ORDER = 1, COMMAND_PRESETS = 2, COMMAND_FORMAT = 4, COMMAND_SYNC = 5 };
enum { MENU_FLAGS = MENU_WRAPMODE | MENU_AUTOHIGHLIGHT };

static int MemoryNameId(int memory) { return memory == 1 ? MExternalMemory : MInternalMemory; }

static int ShowCommandMenu() {
    MenuBuilder menu(BOX_KIND_COMMAND_MENU, MPluginTitle, MENU_FLAGS, "Contents");
    menu.AddItem(MOpenPanel, false, 0);
    menu.AddItem(MChangeOrder, false, 0);
    menu.AddItem(MEditFm, false, 0);
    menu.AddSeparator();
    char format[128];
    FormatText(format, sizeof format, "%s...", GetMsg(MFormat));
    menu.AddItem(format, false, 0);
    menu.AddItem(MSyncCommand, false, 0);
    return menu.Show();
}

enum MemoryTool { TOOL_ORDER, TOOL_FORMAT, TOOL_SYNC };

// Which memory a tool works on: asked only when the player has a card.
// proposed: the line the menu starts on, -1 for none.
static int ChooseMemory(const DevicePanel* panel, int titleId, MemoryTool tool, int proposed = -1) {
    // Without a card the answer is memory 0 at once, with no menu, whatever line was proposed.
    if (panel->ExternalSize == 0) return 0;
    bool formatLines = tool == TOOL_FORMAT;
    BoxKind kind = formatLines         ? BOX_KIND_FORMAT_MEMORY_MENU
                   : tool == TOOL_SYNC ? BOX_KIND_SYNC_MEMORY_MENU
                                       : BOX_KIND_ORDER_MEMORY_MENU;
    MenuBuilder menu(kind, titleId, MENU_FLAGS, formatLines ? "Format" : tool == TOOL_SYNC ? "Sync" : "ChangeOrder");
    // The lines are added in the order of the memory numbers, so the menu's answer is the memory
    // itself; callers take a negative one as cancelled.
    for (int memory = 0; memory < 2; ++memory) {
        if (!formatLines) {
            menu.AddItem(MemoryNameId(memory), memory == proposed, 0);
            continue;
        }
        char line[128];
        FormatText(line, sizeof line, "%s %s", GetMsg(MFormat), GetMsg(MemoryNameId(memory)));
        menu.AddItem(line, false, 0);
    }
    return menu.Show();
}

static bool ConfirmFormat(int memory) {
    MessageBuilder box(BOX_KIND_FORMAT_QUESTION, BOX_WARNING, "Format");
    box.AddLine(MFormat);
    char text[256];
    FormatText(text, sizeof text, GetMsg(MFormatQuestion), GetMsg(MemoryNameId(memory)));
    box.AddLine(text);
    box.AddButton(MCancel);
    box.AddButton(MFormat);
    // Cancel is button 0 and Format button 1, so any other answer leaves the memory alone.
    return box.Show() == 1;
}

// The memory of the file under the panel's cursor, as a copy onto the
// player proposes it.
static int CursorMemory(DevicePanel* panel) {
    PanelItem item;
    const DeviceEntry* entry = CurrentHost->GetCurrentItem(panel, item) ? panel->EntryOfItem(item) : nullptr;
    // With no player entry under the cursor the proposal falls back to memory 0.
    return entry ? entry->Memory : 0;
}

static void TellSyncNeedsPanel() {
    MessageBuilder box(BOX_KIND_SYNC_NEEDS_PANEL, BOX_WARNING, "Sync");
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, MSyncTitle, MSyncNeedsPanel, -1);
}

// The source is the panel beside the player's, so the player's panel must
// be open.
static void SyncWithOtherPanel(DevicePanel* panel) {
    SyncSource source;
    if (!TakeSyncSource(panel, source)) return;
    int memory = ChooseMemory(panel, MSyncTitle, TOOL_SYNC, CursorMemory(panel));
    if (memory >= 0) MakePlayerMatch(*panel, source, memory);
}

// Runs a tool. What it changes it reads anew, and every open player panel
// then shows the new listing, whichever side it is on.
static void RunTool(DevicePanel* panel, int command) {
    if (command == COMMAND_PRESETS) {
        EditFmPresets(*panel);
        return;
    }
    if (command == COMMAND_ORDER) {
        int memory = ChooseMemory(panel, MChangeOrder, TOOL_ORDER);
        if (memory >= 0) ChangePlayingOrder(*panel, memory);
        return;
    }
    // Whatever is neither presets nor order comes here, so a new command needs its own branch
    // above, or it would lead to a format.
    int memory = ChooseMemory(panel, MFormat, TOOL_FORMAT);
    if (memory >= 0 && ConfirmFormat(memory)) FormatMemory(*panel, memory);
}

DevicePanel* PluginsMenu() {
    OperationDisplayScope display;
    int command = ShowCommandMenu();
    // Stops an answer that is no command, such as a negative one, before it can reach the last
    // branch of RunTool.
    if (command != COMMAND_OPEN && command != COMMAND_ORDER && command != COMMAND_PRESETS &&
        command != COMMAND_FORMAT && command != COMMAND_SYNC)
        return nullptr;
    if (command == COMMAND_OPEN) return OpenDevicePanel();
    if (command == COMMAND_SYNC) {
        if (DevicePanel* open = CurrentPanel())
            SyncWithOtherPanel(open);
        else
            TellSyncNeedsPanel();
        return nullptr;
    }
    DevicePanel* panel = CurrentPanel();
    bool temporary = !panel;
    if (temporary) {
        if (!(panel = OpenDevicePanel())) return nullptr;
    }
    RunTool(panel, command);
    // Only a panel opened here is deleted; a current one is still in use by its host.
    if (temporary) delete panel;
    return nullptr;
}
