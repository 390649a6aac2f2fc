#include <string.h>

#include "farhost/host_state.h"
#include "farhost/services.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

namespace {

// The host's PanelRedrawInfo record: where FCTL_REDRAWPANEL puts the cursor.
struct PanelRedrawInfo {
    int CurrentItem;
    int TopPanelItem;
};

const char* CommandName(int command) {
    switch (command) {
    case FCTL_CLOSEPLUGIN: return "FCTL_CLOSEPLUGIN";
    case FCTL_GETPANELINFO: return "FCTL_GETPANELINFO";
    case FCTL_GETANOTHERPANELINFO: return "FCTL_GETANOTHERPANELINFO";
    case FCTL_UPDATEPANEL: return "FCTL_UPDATEPANEL";
    case FCTL_UPDATEANOTHERPANEL: return "FCTL_UPDATEANOTHERPANEL";
    case FCTL_REDRAWPANEL: return "FCTL_REDRAWPANEL";
    case FCTL_REDRAWANOTHERPANEL: return "FCTL_REDRAWANOTHERPANEL";
    default: return "";
    }
}

std::string InfoSummary(const PanelInfo& info) {
    return Format(" items=%d current=%d selected=%d curdir=%s", info.ItemsNumber, info.CurrentItem,
                  info.SelectedItemsNumber, Quoted(info.CurDir).c_str());
}

// Without a plugin panel the active panel is a file panel the host does not model: empty.
void FillEmptyPanelInfo(PanelInfo& info) {
    memset(&info, 0, sizeof info);
    info.PanelType = PTYPE_FILEPANEL;
    info.Visible = 1;
    info.Focus = 1;
}

int Serve(PluginPanel* panel, int command, void* param, std::string& detail) {
    switch (command) {
    case FCTL_GETPANELINFO:
        if (!param) return FALSE;
        if (panel)
            panel->FillPanelInfo(*(PanelInfo*)param, panel == Host.active);
        else
            FillEmptyPanelInfo(*(PanelInfo*)param);
        detail = InfoSummary(*(PanelInfo*)param);
        return TRUE;
    case FCTL_GETANOTHERPANELINFO:
        if (!param) return FALSE;
        Host.otherPanel.Fill(*(PanelInfo*)param);
        detail = InfoSummary(*(PanelInfo*)param);
        return TRUE;
    case FCTL_CLOSEPLUGIN:
        // FAR closes the panel once the plugin's call has returned.
        if (panel) panel->closeRequested = panel->closeAsked = true;
        return TRUE;
    case FCTL_UPDATEPANEL:
        Host.otherPanel.Forget();
        detail = Format(" keepselection=%d", param != nullptr);
        // FAR would act on the pending close now, inside the plugin's call.
        if (panel && panel->closeAsked)
            Record.Shown("HOST WARNING FCTL_UPDATEPANEL on a panel whose close is pending: FAR would close it "
                         "inside the plugin's call");
        // The refresh runs now, calling back into the plugin; a refused
        // listing closes the panel once the plugin's call has returned.
        if (panel && !panel->Refresh(param != nullptr)) panel->closeRequested = true;
        return TRUE;
    case FCTL_REDRAWPANEL:
        if (panel && param) {
            int wanted = ((const PanelRedrawInfo*)param)->CurrentItem;
            if (wanted >= 0 && wanted < (int)panel->items.size()) panel->current = wanted;
            detail = Format(" current=%d", wanted);
        }
        return TRUE;
    case FCTL_UPDATEANOTHERPANEL:
    case FCTL_REDRAWANOTHERPANEL:
        Host.otherPanel.Forget();
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

int WINAPI HostControl(HANDLE plugin, int command, void* param) {
    PluginPanel* panel = nullptr;
    std::string target = "active";
    if (plugin == INVALID_HANDLE_VALUE) {
        panel = Host.active;
    } else {
        panel = Host.PanelOf(plugin);
        if (!panel) {
            Record.Event(Format("CONTROL %d handle=0x%08lx -> 0 (not this plugin's handle)%s", command,
                                (unsigned long)(ULONG_PTR)plugin, Host.ThreadNote().c_str()));
            return FALSE;
        }
        target = Format("panel%d", panel->number);
    }
    const char* name = CommandName(command);
    if (!*name) {
        Record.Shown(Format("UNSUPPORTED CONTROL command %d handle=%s -> 0%s", command, target.c_str(),
                            Host.ThreadNote().c_str()));
        return FALSE;
    }
    // Logged before a refresh, whose own events then follow it.
    Record.Event(Format("CONTROL %s handle=%s param=%s%s", name, target.c_str(), param ? "set" : "null",
                        Host.ThreadNote().c_str()));
    std::string detail;
    int result = Serve(panel, command, param, detail);
    Record.Event(Format("CONTROL %s -> %d%s", name, result, detail.c_str()));
    return result;
}
