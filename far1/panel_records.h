// The player's panel in the 1.70 host's records: its items, what it says
// about itself, and the items an operation gets.
#pragma once

#include "far1/far_api.h"
#include "host/panel_item.h"

class DevicePanel;

// False once the player is given up: the host closes a panel whose listing
// fails.
bool FillFindData(const DevicePanel& panel, PluginPanelItem** items, int* count);
void FillOpenPluginInfo(DevicePanel& panel, OpenPluginInfo& info);

// The host's items of one call as the shared code takes them; the items
// the operation is done with lose their selection in the host's array.
class CallItems {
public:
    CallItems(PluginPanelItem* hostItems, int count);
    ~CallItems();
    CallItems(const CallItems&) = delete;
    CallItems& operator=(const CallItems&) = delete;

    // False when the heap refused the copy.
    bool Ok() const { return items != nullptr; }
    void WriteBack();

    PanelItem* items;

private:
    PluginPanelItem* hostItems;
    int count;
};
