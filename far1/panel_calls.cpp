#include "far1/panel_calls.h"

#include "far1/panel_records.h"
#include "ops/delete_files.h"
#include "ops/get_files.h"
#include "ops/put_files.h"

static int OperationMode(int opMode) { return opMode & OPM_SILENT ? OP_SILENT : 0; }

int GetHostFiles(DevicePanel& panel, PluginPanelItem* items, int count, int move, char* destPath, int opMode) {
    CallItems taken(items, count);
    if (!taken.Ok()) return 0;
    int result = GetFiles(panel, taken.items, count, move, destPath, OperationMode(opMode));
    taken.WriteBack();
    return result;
}

int PutHostFiles(DevicePanel& panel, PluginPanelItem* items, int count, int move, int opMode) {
    CallItems taken(items, count);
    if (!taken.Ok()) return 0;
    int result = PutFiles(panel, taken.items, count, move, OperationMode(opMode));
    taken.WriteBack();
    return result;
}

int DeleteHostFiles(DevicePanel& panel, PluginPanelItem* items, int count, int opMode) {
    CallItems taken(items, count);
    if (!taken.Ok()) return 0;
    int result = DeleteFiles(panel, taken.items, count, OperationMode(opMode));
    taken.WriteBack();
    return result;
}
