#include "far1/panel_calls.h"

#include "far1/panel_records.h"
#include "ops/delete_files.h"
#include "ops/get_files.h"
#include "ops/put_files.h"

static int OperationMode(int opMode) {
    int mode = 0;
    if (opMode & OPM_SILENT) mode |= OP_SILENT;
    if (opMode & OPM_EDIT) mode |= OP_EDIT;
    return mode;
}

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
