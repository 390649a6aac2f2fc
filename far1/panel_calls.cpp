/*
 * Runs the host's get, put, delete and key calls on a device panel through the shared operations.
 * For the file calls, CallItems copies the host's items, the operation works on the copies, and
 * WriteBack carries lost selections to the host's array.
 */
#include "far1/panel_calls.h"

#include "far1/keys.h"
#include "far1/panel_records.h"
#include "ops/delete_files.h"
#include "ops/get_files.h"
#include "ops/put_files.h"
#include "tools/panel_keys.h"

static const OperationModePair HostModes[] = {
    {OPM_SILENT, OP_SILENT}, {OPM_FIND, OP_FIND},   {OPM_VIEW, OP_VIEW},         {OPM_EDIT, OP_EDIT},
    {OPM_TOPLEVEL, OP_TOPLEVEL}, {OPM_DESCR, OP_DESCR}, {OPM_QUICKVIEW, OP_QUICKVIEW},
};

int OperationMode(int opMode) { return SharedOperationMode(static_cast<unsigned>(opMode), HostModes); }

int GetHostFiles(DevicePanel& panel, PluginPanelItem* items, int count, int move, char* destPath, int opMode) {
    CallItems taken(items, count);
    // Without the copy the call returns 0 before the operation starts, and the host's items stay
    // as they were.
    if (!taken.Ok()) return 0;
    String destination(destPath);
    int result = GetFiles(panel, taken.items, count, move, destination, OperationMode(opMode));
    // Shorter than the host's buffer whenever it changed.
    if (!destination.Equals(destPath)) lstrcpynA(destPath, destination.Data(), MAX_PATH);
    // Done whatever the result, so after a partial failure the items still selected are those the
    // operation left selected.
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

int ProcessHostKey(DevicePanel& panel, int key, unsigned controlState) {
    // A rejected key still reaches ProcessKey, as 0.
    return ProcessKey(panel, CoreKey(key, controlState));
}
