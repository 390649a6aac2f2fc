/*
 * Serves a plugin's settings calls from a tree of keys in memory, Far3.settings.keys, which
 * Preload can fill from a text file. Far3SettingsControl is the entry: under one lock it makes a
 * handle with SCTL_CREATE and passes later commands on that handle to the matching function, until
 * SCTL_FREE. A handle maps key ids to paths and owns the texts, data and lists it hands out, so
 * these live no longer than the handle. One made with FarGuid reads only the confirmation bits in
 * Host, never the tree.
 */
#include "farhost/far3_settings.h"

#include <stdio.h>

#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "farhost/far3_host.h"
#include "farhost/host_state.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"
#include "farhost/wide_text.h"

using namespace far3;

namespace {

// FAR's Confirmations as its settings name them, and the --confirmations
// bits they are read from.
struct ConfirmationName {
    const wchar_t* name;
    DWORD bit;
};

const ConfirmationName CONFIRMATION_NAMES[] = {
    {L"Copy", 0x1},        {L"Move", 0x2},         {L"Drag", 0x4},
    {L"Delete", 0x8},      {L"DeleteFolder", 0x10}, {L"Esc", 0x20},
    {L"RemoveConnection", 0x40}, {L"HistoryClear", 0x100}, {L"Exit", 0x200},
};

// One SCTL_CREATE: its key ids (0 is the top key) and the texts it lent.
struct SettingsHandle {
    bool farOwn = false;
    // A key id is an index here. Ids are only added, so a path keeps its id until the handle is
    // freed, even when its key is deleted.
    std::vector<std::wstring> paths{L""};
    // A deque, because adding at its end leaves the existing strings where they are. In a vector,
    // growth would move them and could break the c_str() pointers the plugin already holds.
    std::deque<std::wstring> lent;
    std::deque<std::string> lentData;
    // Backing array of the last SCTL_ENUM; the next one on this handle rewrites it, while the
    // names it pointed to stay in lent.
    std::vector<FarSettingsName> names;
};

std::mutex storeLock;

std::wstring Join(const std::wstring& path, const std::wstring& name) { return path.empty() ? name : path + L"\\" + name; }

std::string Hex(const std::string& bytes) {
    std::string hex;
    for (unsigned char byte : bytes) hex += Format("%02x", byte);
    return hex;
}

bool ParseValue(const std::string& text, SettingValue& value) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        value.type = FST_STRING;
        value.text = Widen(text.substr(1, text.size() - 2));
        return true;
    }
    if (text.compare(0, 5, "data:") == 0) {
        std::string hex = text.substr(5);
        // Two digits make a byte, so an odd count is refused: 0aff gives the bytes 0x0a and 0xff,
        // 0af fails. Nothing after "data:" is a valid empty block.
        if (hex.size() % 2 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
        value.type = FST_DATA;
        for (size_t i = 0; i < hex.size(); i += 2) value.data += (char)strtoul(hex.substr(i, 2).c_str(), nullptr, 16);
        return true;
    }
    char* end = nullptr;
    value.type = FST_QWORD;
    // Base 0 takes the base from the prefix: 0x10 is 16, 010 is 8, 10 is 10.
    value.number = strtoull(text.c_str(), &end, 0);
    // Whatever follows the number makes the text invalid; the empty text is tested apart, because
    // there strtoull stops at the terminator too.
    return !text.empty() && !*end;
}

SettingsHandle* Opened(HANDLE handle) { return (SettingsHandle*)handle; }

// Null for an id this handle never gave out. The pointer goes into paths, so it is good only until
// the next push_back.
const std::wstring* PathOf(SettingsHandle* handle, size_t root) {
    return root < handle->paths.size() ? &handle->paths[root] : nullptr;
}

// location goes into the record only: local and roaming handles work on the same tree. The handle
// is the address of a new SettingsHandle, which lives until SCTL_FREE.
intptr_t Create(intptr_t location, FarSettingsCreate* create) {
    if (!create || create->StructSize < sizeof(FarSettingsCreate)) return FALSE;
    bool farOwn = IsEqualGUID(create->Guid, FarGuid);
    if (!farOwn && !IsEqualGUID(create->Guid, Far3.pluginGuid)) {
        Record.Shown("HOST WARNING SCTL_CREATE with the GUID " + GuidText(create->Guid) +
                     ", neither FarGuid nor the plugin's: not modelled");
        return FALSE;
    }
    SettingsHandle* handle = new SettingsHandle();
    handle->farOwn = farOwn;
    create->Handle = handle;
    Record.Event(Format("SETTINGS create %s%s -> 0x%08lx", farOwn ? "FarGuid" : "plugin",
                        farOwn ? "" : location == PSL_LOCAL ? " local" : " roaming", (unsigned long)(uintptr_t)handle));
    return TRUE;
}

// FAR's own settings: only the Confirmations are modelled, and they are bools.
intptr_t GetFarSetting(FarSettingsItem* item) {
    if (item->Root == FSSF_CONFIRMATIONS && item->Name)
        for (const ConfirmationName& confirmation : CONFIRMATION_NAMES)
            if (!_wcsicmp(item->Name, confirmation.name)) {
                item->Type = FST_QWORD;
                item->Number = (Host.confirmations & confirmation.bit) ? 1 : 0;
                Record.Event(Format("SETTINGS get FarGuid root=%u %s -> %llu", (unsigned)item->Root,
                                    Quoted(Narrow(item->Name)).c_str(), item->Number));
                return TRUE;
            }
    Record.Shown(Format("UNSUPPORTED SETTINGS get FarGuid root=%u %s -> 0", (unsigned)item->Root,
                        Quoted(Narrow(item->Name)).c_str()));
    return FALSE;
}

intptr_t Get(SettingsHandle* handle, FarSettingsItem* item) {
    if (!item || item->StructSize < sizeof(FarSettingsItem)) return FALSE;
    if (handle->farOwn) return GetFarSetting(item);
    const std::wstring* path = PathOf(handle, item->Root);
    std::wstring name = item->Name ? item->Name : L"";
    const SettingValue* value = nullptr;
    // count comes first because operator[] would make the missing key, and a read would then
    // change what SCTL_ENUM lists.
    if (path && Far3.settings.keys.count(*path)) {
        auto& values = Far3.settings.keys[*path];
        auto found = values.find(name);
        if (found != values.end() && found->second.type == item->Type) value = &found->second;
    }
    std::string shown = Quoted(Narrow(path ? Join(*path, name) : name));
    if (!value) {
        Record.Event("SETTINGS get " + shown + " -> none");
        return FALSE;
    }
    if (value->type == FST_QWORD) item->Number = value->number;
    if (value->type == FST_STRING) item->String = handle->lent.emplace_back(value->text).c_str();
    if (value->type == FST_DATA) {
        const std::string& data = handle->lentData.emplace_back(value->data);
        item->Data.Size = data.size();
        item->Data.Data = data.data();
    }
    Record.Event("SETTINGS get " + SettingText(*path, name, *value));
    return TRUE;
}

// Stores a copy of the value, replacing one of the same name whatever its type, and makes the key
// again if it was deleted since its id was given out.
intptr_t Set(SettingsHandle* handle, const FarSettingsItem* item) {
    if (!item || item->StructSize < sizeof(FarSettingsItem) || !item->Name) return FALSE;
    const std::wstring* path = PathOf(handle, item->Root);
    if (handle->farOwn || !path) return FALSE;  // FAR's own settings are read-only
    SettingValue value;
    value.type = item->Type;
    if (item->Type == FST_QWORD) value.number = item->Number;
    else if (item->Type == FST_STRING) value.text = item->String ? item->String : L"";
    else if (item->Type == FST_DATA) value.data.assign((const char*)item->Data.Data, item->Data.Data ? item->Data.Size : 0);
    else return FALSE;
    Far3.settings.keys[*path][item->Name] = value;
    Record.Event("SETTINGS set " + SettingText(*path, item->Name, value));
    return TRUE;
}

// Gives the new key id, or 0 for failure, which cannot be mistaken for a sub-key because id 0 is
// the top key. The first sub-key of a handle gets 1; opening the same key twice gives two ids with
// equal paths.
intptr_t SubKey(SettingsHandle* handle, const FarSettingsValue* value, bool create) {
    if (!value || value->StructSize < sizeof(FarSettingsValue) || !value->Value || handle->farOwn) return 0;
    const std::wstring* path = PathOf(handle, value->Root);
    if (!path) return 0;
    std::wstring key = Join(*path, value->Value);
    if (!Far3.settings.keys.count(key)) {
        if (!create) return 0;
        Far3.settings.keys[key];
    }
    handle->paths.push_back(key);
    return (intptr_t)handle->paths.size() - 1;
}

// Value null deletes the key Root itself, else the value or sub-key so named.
intptr_t Delete(SettingsHandle* handle, const FarSettingsValue* value) {
    if (!value || value->StructSize < sizeof(FarSettingsValue) || handle->farOwn) return FALSE;
    const std::wstring* path = PathOf(handle, value->Root);
    if (!path) return FALSE;
    auto& keys = Far3.settings.keys;
    // A value wins over a sub-key of the same name: it goes alone, and a second call is needed to
    // delete the sub-key.
    if (value->Value && keys.count(*path) && keys[*path].erase(value->Value)) return TRUE;
    std::wstring key = value->Value ? Join(*path, value->Value) : *path;
    bool any = false;
    for (auto it = keys.begin(); it != keys.end();) {
        // The backslash test keeps apart keys that only share a beginning: deleting Sub takes Sub
        // and Sub\Deeper but not Subway. The length test comes first so that the index is in
        // range.
        bool below = it->first == key || (it->first.size() > key.size() && !it->first.compare(0, key.size(), key) &&
                                          it->first[key.size()] == L'\\');
        // The top key cannot be deleted: with Root 0 and no name, key is empty, nothing is erased
        // and the result is FALSE.
        if (below && !key.empty()) {
            it = keys.erase(it);
            any = true;
        } else {
            ++it;
        }
    }
    return any;
}

intptr_t Enumerate(SettingsHandle* handle, FarSettingsEnum* list) {
    if (!list || list->StructSize < sizeof(FarSettingsEnum) || handle->farOwn) return FALSE;
    const std::wstring* path = PathOf(handle, list->Root);
    if (!path) return FALSE;
    handle->names.clear();
    std::wstring prefix = path->empty() ? L"" : *path + L"\\";
    // For the key Sub the prefix is "Sub\": Sub\Deeper is listed as Deeper, while Sub\Deeper\X has
    // another backslash after the prefix and is passed over. The length test keeps the top key,
    // whose path is empty, out of its own list.
    for (const auto& key : Far3.settings.keys)
        if (key.first.size() > prefix.size() && !key.first.compare(0, prefix.size(), prefix) &&
            key.first.find(L'\\', prefix.size()) == std::wstring::npos)
            handle->names.push_back({handle->lent.emplace_back(key.first.substr(prefix.size())).c_str(), FST_SUBKEY});
    for (const auto& value : Far3.settings.keys[*path])
        handle->names.push_back({handle->lent.emplace_back(value.first).c_str(), value.second.type});
    list->Count = handle->names.size();
    list->Items = handle->names.empty() ? nullptr : handle->names.data();
    return TRUE;
}

}  // namespace

bool SettingsStore::Preload(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the settings " + path;
        return false;
    }
    std::stringstream content;
    content << file.rdbuf();
    std::vector<std::string> lines = SplitLines(content.str());
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = Trimmed(lines[i]);
        if (line.empty() || line[0] == '#') continue;
        // The first equals sign splits the line, so a name cannot hold one but a text can.
        size_t equals = line.find('=');
        SettingValue value;
        if (equals == std::string::npos || equals == 0 || !ParseValue(Trimmed(line.substr(equals + 1)), value)) {
            error = Format("%s line %d: expected <key>\\<name>=<number>|\"<text>\"|data:<hex>: %s", path.c_str(),
                           (int)i + 1, line.c_str());
            return false;
        }
        std::wstring full = Widen(Trimmed(line.substr(0, equals)));
        size_t slash = full.find_last_of(L'\\');
        std::wstring key = slash == std::wstring::npos ? L"" : full.substr(0, slash);
        // Makes the keys above this one too, since Enumerate lists only direct sub-keys that
        // exist: for A\B\C=5 it makes A, then the next line stores C under A\B. Without A, a
        // plugin walking down from the top would not find A\B.
        for (size_t at = 0; (at = key.find(L'\\', at)) != std::wstring::npos; ++at) keys[key.substr(0, at)];
        keys[key][slash == std::wstring::npos ? full : full.substr(slash + 1)] = value;
    }
    return true;
}

std::vector<std::string> SettingsStore::Describe() const {
    std::vector<std::string> lines;
    for (const auto& key : keys)
        for (const auto& value : key.second) lines.push_back(SettingText(key.first, value.first, value.second));
    return lines;
}

std::string SettingText(const std::wstring& path, const std::wstring& name, const SettingValue& value) {
    std::string shown = Quoted(Narrow(Join(path, name))) + " = ";
    switch (value.type) {
    case FST_QWORD: return shown + Format("%llu", value.number);
    case FST_STRING: return shown + Quoted(Narrow(value.text));
    case FST_DATA: return shown + "data:" + Hex(value.data);
    default: return shown + "?";
    }
}

intptr_t WINAPI Far3SettingsControl(HANDLE handle, FAR_SETTINGS_CONTROL_COMMANDS command, intptr_t param1,
                                    void* param2) {
    std::lock_guard<std::mutex> guard(storeLock);
    if (command == SCTL_CREATE) return Create(param1, (FarSettingsCreate*)param2);
    SettingsHandle* opened = Opened(handle);
    if (!opened) return FALSE;
    switch (command) {
    case SCTL_FREE:
        Record.Event(Format("SETTINGS free 0x%08lx", (unsigned long)(uintptr_t)handle));
        delete opened;
        return TRUE;
    case SCTL_SET: return Set(opened, (const FarSettingsItem*)param2);
    case SCTL_GET: return Get(opened, (FarSettingsItem*)param2);
    case SCTL_ENUM: return Enumerate(opened, (FarSettingsEnum*)param2);
    case SCTL_DELETE: return Delete(opened, (const FarSettingsValue*)param2);
    case SCTL_CREATESUBKEY: return SubKey(opened, (const FarSettingsValue*)param2, true);
    case SCTL_OPENSUBKEY: return SubKey(opened, (const FarSettingsValue*)param2, false);
    default:
        Record.Shown(Format("UNSUPPORTED SETTINGS command %d -> 0", (int)command));
        return FALSE;
    }
}
