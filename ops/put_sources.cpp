#include "ops/put_sources.h"

#include "core/index_sort.h"
#include "core/name_key.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/failure_question.h"
#include "ui/message_builder.h"

static bool IsFullPath(const char* name) { return (name[0] && name[1] == ':') || (name[0] == '\\' && name[1] == '\\'); }

String SourceFolder::PathOf(const char* fileName) {
    char full[MAX_PATH];
    String inNamed = named && !IsFullPath(fileName) ? JoinPath(String(named), fileName) : String(fileName);
    DWORD length = GetFullPathNameA(inNamed.Data(), sizeof full, full, nullptr);
    if (length > 0 && length < sizeof full && GetFileAttributesA(full) != INVALID_FILE_ATTRIBUTES) return String(full);
    return OtherFolder() + fileName;
}

const String& SourceFolder::OtherFolder() {
    if (!otherKnown) {
        OtherPanel info;
        CurrentHost->GetOtherPanel(panel, info);
        other = info.folder;
        if (other.Length() > 0) other.AddBackslash();
        otherKnown = true;
    }
    return other;
}

PutSteps::PutSteps(int itemCount, int titleId, bool silent)
    : steps(16), files(0), totalSize(0), complete(true), left(static_cast<bool*>(MemAlloc(itemCount + 1))), titleId(titleId),
      silent(silent) {}

PutSteps::~PutSteps() { MemFree(left); }

void PutSteps::AddItem(const PanelItem& item, int index, SourceFolder& source) {
    const char* fileName = item.name.Data();
    int before = steps.count;
    if (item.attributes & FILE_ATTRIBUTE_DIRECTORY)
        AddFolder(source.PathOf(fileName), index);
    else
        AddFile(source.PathOf(fileName), fileName, static_cast<unsigned>(item.size), index);
    if (steps.count > before)
        steps.At(steps.count - 1)->last = true;
    else
        MarkLeft(index);
}

void PutSteps::AddFile(const String& path, const String& name, unsigned size, int item) {
    PutStep* step = new PutStep();
    if (!step) return;
    step->path = path;
    step->name = name;
    step->size = size;
    step->item = item;
    steps.Add(step);
    ++files;
    totalSize += size;
}

namespace {

// One entry of a folder, with the key it is sorted by.
struct FolderEntry {
    String name;
    unsigned size;
    bool folder;
    NameKey key;
};

int CompareEntries(int a, int b, const void* context) {
    const PtrArray<FolderEntry>& entries = *static_cast<const PtrArray<FolderEntry>*>(context);
    return CompareNatural(entries.At(a)->key, entries.At(b)->key);
}

// The folder's entries but "." and ".."; false when it cannot be read.
bool ReadFolder(const String& path, PtrArray<FolderEntry>& entries, DWORD& error) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(JoinPath(path, "*").Data(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    // The names come in the code page of the file functions the host set.
    UINT codePage = AreFileApisANSI() ? CP_ACP : CP_OEMCP;
    do {
        const char* name = data.cFileName;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        FolderEntry* entry = new FolderEntry();
        if (!entry) continue;
        entry->name = name;
        entry->size = data.nFileSizeLow;
        entry->folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry->key.Set(name, lstrlenA(name), codePage);
        entries.Add(entry);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return true;
}

// The entries of one kind, files or folders, in natural name order; null
// when the heap refused the block.
int* SortedOfKind(const PtrArray<FolderEntry>& entries, bool folders, int& count) {
    int* order = static_cast<int*>(MemAlloc((entries.count + 1) * sizeof(int)));
    count = 0;
    if (!order) return nullptr;
    for (int i = 0; i < entries.count; ++i)
        if (entries.At(i)->folder == folders) order[count++] = i;
    SortIndexes(order, count, CompareEntries, &entries);
    return order;
}

}  // namespace

void PutSteps::AddFolder(const String& path, int item) {
    PtrArray<FolderEntry> entries(16);
    DWORD error = 0;
    if (!ReadFolder(path, entries, error)) {
        TellUnreadable(path, error);
        MarkLeft(item);
        complete = false;
        return;
    }
    for (int folders = 0; folders < 2; ++folders) {
        int count;
        int* order = SortedOfKind(entries, folders != 0, count);
        for (int k = 0; k < count; ++k) {
            const FolderEntry* entry = entries.At(order[k]);
            String entryPath = JoinPath(path, entry->name);
            if (entry->folder)
                AddFolder(entryPath, item);
            else
                AddFile(entryPath, entry->name, entry->size, item);
        }
        MemFree(order);
    }
    PutStep* end = new PutStep();
    if (!end) return;
    end->path = path;
    end->size = 0;
    end->item = item;
    end->folder = true;
    steps.Add(end);
}

void PutSteps::TellUnreadable(const String& path, DWORD error) {
    if (silent) return;
    MessageBuilder box(BOX_WARNING, "Failure");
    box.AddLine(titleId);
    box.AddLine(MFolderUnreadable);
    box.AddLine(path.Data());
    box.AddLine(SystemErrorText(error).Data());
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, -1);
}
