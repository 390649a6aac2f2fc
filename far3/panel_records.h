// The player's panel in the FAR 3 host's records: its items, whose UTF-16
// names live until the host frees them, what it says about itself, and the
// items an operation gets.
#pragma once

#include "far3/far3_api.h"
#include "host/panel_item.h"

class DevicePanel;

// False once the player is given up: the host closes a panel whose listing
// fails.
bool FillFindData(const DevicePanel& panel, far3::GetFindDataInfo& info);
void FreeFindData(const far3::FreeFindDataInfo& info);
void FillOpenPanelInfo(DevicePanel& panel, far3::OpenPanelInfo& info);

// The host's items of one call as the shared code takes them; the items
// the operation is done with lose their selection in the host's array.
class CallItems {
public:
    CallItems(far3::PluginPanelItem* hostItems, size_t count);
    ~CallItems();
    CallItems(const CallItems&) = delete;
    CallItems& operator=(const CallItems&) = delete;

    // False when the heap refused the copy or the host sent more items
    // than an operation counts.
    bool Ok() const { return items != nullptr; }
    void WriteBack();

    PanelItem* items;
    int count;

private:
    far3::PluginPanelItem* hostItems;
};
