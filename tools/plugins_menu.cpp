#include "tools/plugins_menu.h"

#include "core/format.h"
#include "device/connection.h"
#include "device/device_panel.h"
#include "host/host.h"
#include "host/messages.h"
#include "tools/fm_preset_editor.h"
#include "tools/format_memory.h"
#include "tools/playing_order.h"
#include "tools/plugin_lifecycle.h"
#include "ui/menu_builder.h"
#include "ui/message_builder.h"

enum PluginsCommand { COMMAND_OPEN = 0, COMMAND_ORDER = 1, COMMAND_PRESETS = 2, COMMAND_FORMAT = 4 };
enum { MENU_FLAGS = MENU_WRAPMODE | MENU_AUTOHIGHLIGHT };

static int MemoryNameId(int memory) { return memory == 1 ? MExternalMemory : MInternalMemory; }

static int ShowCommandMenu() {
    MenuBuilder menu(MPluginTitle, MENU_FLAGS, "Contents");
    menu.AddItem(MOpenPanel, false, 0);
    menu.AddItem(MChangeOrder, false, 0);
    menu.AddItem(MEditFm, false, 0);
    menu.AddSeparator();
    char format[128];
    FormatText(format, sizeof format, "%s...", GetMsg(MFormat));
    menu.AddItem(format, false, 0);
    return menu.Show();
}

// Which memory a tool works on: asked only when the player has a card.
static int ChooseMemory(const DevicePanel* panel, int titleId, bool formatLines) {
    if (panel->ExternalSize == 0) return 0;
    MenuBuilder menu(titleId, MENU_FLAGS, formatLines ? "Format" : "ChangeOrder");
    for (int memory = 0; memory < 2; ++memory) {
        if (!formatLines) {
            menu.AddItem(MemoryNameId(memory), false, 0);
            continue;
        }
        char line[128];
        FormatText(line, sizeof line, "%s %s", GetMsg(MFormat), GetMsg(MemoryNameId(memory)));
        menu.AddItem(line, false, 0);
    }
    return menu.Show();
}

static bool ConfirmFormat(int memory) {
    MessageBuilder box(BOX_WARNING, "Format");
    box.AddLine(MFormat);
    char text[256];
    FormatText(text, sizeof text, GetMsg(MFormatQuestion), GetMsg(MemoryNameId(memory)));
    box.AddLine(text);
    box.AddButton(MCancel);
    box.AddButton(MFormat);
    return box.Show() == 1;
}

// Runs a tool. What it changes it reads anew, and every open player panel
// then shows the new listing, whichever side it is on.
static void RunTool(DevicePanel* panel, int command) {
    if (command == COMMAND_PRESETS) {
        EditFmPresets(*panel);
        return;
    }
    if (command == COMMAND_ORDER) {
        int memory = ChooseMemory(panel, MChangeOrder, false);
        if (memory >= 0) ChangePlayingOrder(*panel, memory);
        return;
    }
    int memory = ChooseMemory(panel, MFormat, true);
    if (memory >= 0 && ConfirmFormat(memory)) FormatMemory(*panel, memory);
}

DevicePanel* PluginsMenu() {
    int command = ShowCommandMenu();
    if (command != COMMAND_OPEN && command != COMMAND_ORDER && command != COMMAND_PRESETS &&
        command != COMMAND_FORMAT)
        return nullptr;
    if (command == COMMAND_OPEN) return OpenDevicePanel();
    DevicePanel* panel = CurrentPanel();
    bool temporary = !panel;
    if (temporary) {
        if (!(panel = OpenDevicePanel())) return nullptr;
    }
    RunTool(panel, command);
    if (temporary) delete panel;
    return nullptr;
}
