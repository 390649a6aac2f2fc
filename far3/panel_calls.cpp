/*
 * Carries the host's copy, delete and key calls over to the shared operations. The three file
 * calls follow one path: CallItems copies the host's item array, the shared function works on that
 * copy, and WriteBack then updates the selection in the host's array. When the copy can't be made
 * they answer 0 and the operation never starts. Key input goes through CoreKey instead.
 */
#include "far3/panel_calls.h"

#include "core/text_form.h"
#include "device/device_panel.h"
#include "far3/host_adapter.h"
#include "far3/keys.h"
#include "far3/panel_records.h"
#include "host/messages.h"
#include "ops/delete_files.h"
#include "ops/get_files.h"
#include "ops/put_files.h"
#include "tools/panel_keys.h"

using namespace far3;

namespace {

DevicePanel& PanelOf(HANDLE handle) { return *static_cast<DevicePanel*>(handle); }

const OperationModePair HostModes[] = {
    {OPM_SILENT, OP_SILENT}, {OPM_FIND, OP_FIND},   {OPM_VIEW, OP_VIEW},         {OPM_EDIT, OP_EDIT},
    {OPM_TOPLEVEL, OP_TOPLEVEL}, {OPM_DESCR, OP_DESCR}, {OPM_QUICKVIEW, OP_QUICKVIEW},
};

// Where the user sent the copy, kept for the host after the call.
wchar_t Destination[MAX_PATH];

}  // namespace

int OperationMode(OPERATION_MODES opMode) { return SharedOperationMode(opMode, HostModes); }

intptr_t GetHostFiles(GetFilesInfo& info) {
    String folder = TextFromWide(info.DestPath);
    CallItems taken(info.PanelItem, info.ItemsNumber);
    if (!taken.Ok()) return 0;
    String destPath(folder);
    int result = GetFiles(PanelOf(info.hPanel), taken.items, taken.count, info.Move, destPath, OperationMode(info.OpMode));
    // Runs whatever the result was, so an operation that stopped half way still leaves its
    // finished items unselected in the host's array.
    taken.WriteBack();
    // The host learns of a destination edited in the copy dialog.
    if (!folder.Equals(destPath.Data())) {
        WideText edited(destPath.Data());
        if (edited.Get()) {
            // info.DestPath must stay readable after this function returns, so the path goes to
            // the static buffer and not to the local edited. The next edited destination
            // overwrites it, and a path of more than 259 characters is cut.
            lstrcpynW(Destination, edited.Get(), MAX_PATH);
            info.DestPath = Destination;
        }
    }
    return result;
}

// A source folder that the host leaves out is the current directory.
intptr_t PutHostFiles(const PutFilesInfo& info) {
    String folder = TextFromWide(info.SrcPath);
    CallItems taken(info.PanelItem, info.ItemsNumber);
    if (!taken.Ok()) return 0;
    int result = PutFiles(PanelOf(info.hPanel), taken.items, taken.count, info.Move, OperationMode(info.OpMode),
                          folder.Length() > 0 ? folder.Data() : nullptr);
    taken.WriteBack();
    return result;
}

intptr_t DeleteHostFiles(const DeleteFilesInfo& info) {
    CallItems taken(info.PanelItem, info.ItemsNumber);
    if (!taken.Ok()) return 0;
    int result = DeleteFiles(PanelOf(info.hPanel), taken.items, taken.count, OperationMode(info.OpMode));
    taken.WriteBack();
    return result;
}

intptr_t ProcessHostInput(const ProcessPanelInputInfo& info) {
    int key = CoreKey(info.Rec);
    if (!key) return 0;
    return ProcessKey(PanelOf(info.hPanel), key);
}
