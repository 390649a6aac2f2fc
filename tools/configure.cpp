/*
 * Shows the settings as a dialog whose items are tied to the fields of Settings, and saves them
 * when OK closed it.
 */
#include "tools/configure.h"

#include "host/messages.h"
#include "tools/settings.h"
#include "ui/dialog_builder.h"
#include "ui/dialog_items.h"

enum { HOTKEY_COLUMN = 5, HOTKEY_WIDTH = 1, HOTKEY_LABEL_COLUMN = 7 };

bool RunConfigureDialog(bool askHotkey) {
    DialogBuilder dialog(BOX_KIND_CONFIG_DIALOG, MPluginTitle, "Config");
    DialogCheckBox disksMenu(&dialog, MConfigDisksMenu, &Settings.AddToDisksMenu);
    if (askHotkey) {
        // Made on the heap and handed to the dialog, since a local item would be gone at the end
        // of this block, before Run.
        DialogFixEdit* hotkey = new DialogFixEdit(&dialog, &Settings.DisksMenuHotkey, HOTKEY_COLUMN, HOTKEY_WIDTH);
        dialog.Own(hotkey);
        if (hotkey) hotkey->options = ITEM_NEWLINE;
        dialog.Own(new DialogText(&dialog, MConfigHotkey, HOTKEY_LABEL_COLUMN));
    }
    DialogCheckBox pluginsMenu(&dialog, MConfigPluginsMenu, &Settings.AddToPluginsMenu);
    DialogSeparator separator(&dialog);
    DialogButton ok(&dialog, MOk, X_AUTO);
    ok.options = ITEM_ACCEPT;
    DialogButton cancel(&dialog, MCancel, X_CENTER);
    if (dialog.Run() != &ok) return false;
    SaveSettings();
    return true;
}
