/*
 * Shows the settings dialog, whose items are bound to fields of Settings by pointer, and on OK
 * stores the three values and rebuilds the menu strings from the new state.
 */
#include "host/configure.h"

#include "host/menu_strings.h"
#include "host/messages.h"
#include "host/settings.h"
#include "ui/dialog_builder.h"
#include "ui/dialog_items.h"

// The one-cell hotkey box fills column 5 and its label starts at 7, leaving column 6 blank.
enum { HOTKEY_COLUMN = 5, HOTKEY_WIDTH = 1, HOTKEY_LABEL_COLUMN = 7 };

int RunConfigureDialog() {
    DialogBuilder dialog(MPluginTitle, "Config");
    DialogCheckBox disksMenu(&dialog, MConfigDisksMenu, &Settings.AddToDisksMenu);
    DialogFixEdit hotkey(&dialog, &Settings.DisksMenuHotkey, HOTKEY_COLUMN, HOTKEY_WIDTH);
    hotkey.options = ITEM_NEWLINE;
    DialogText hotkeyLabel(&dialog, MConfigHotkey, HOTKEY_LABEL_COLUMN);
    DialogCheckBox pluginsMenu(&dialog, MConfigPluginsMenu, &Settings.AddToPluginsMenu);
    DialogSeparator separator(&dialog);
    DialogButton ok(&dialog, MOk, X_AUTO);
    ok.options = ITEM_ACCEPT;
    DialogButton cancel(&dialog, MCancel, X_CENTER);
    // Closing by anything but OK stores nothing and leaves the menu strings as they were.
    if (dialog.Run() != &ok) return FALSE;
    WriteDwordValue(SettingsKey, "AddToDisksMenu", Settings.AddToDisksMenu ? 1 : 0);
    WriteDwordValue(SettingsKey, "DisksMenuHotkey", static_cast<DWORD>(Settings.DisksMenuHotkey));
    WriteDwordValue(SettingsKey, "AddToPluginsMenu", Settings.AddToPluginsMenu ? 1 : 0);
    RebuildMenuStrings();
    return TRUE;
}
