/*
 * Turns the host's items into an ordered list of steps for a put, without storing anything itself.
 * AddItem finds the local path through SourceFolder, then hands it to AddFile or to AddFolder,
 * which calls itself for sub-folders. All of them append to the shared steps array, whose order
 * and indexes carry the meaning: a folder's closing step refers back to its first step by index.
 * Whatever is left out marks its item through MarkLeft, so the items should be added before
 * AnyLeft or Left is asked.
 */
#include "ops/put_sources.h"

#include "core/format.h"
#include "core/local_files.h"
#include "core/text_form.h"
#include "core/index_sort.h"
#include "core/name_key.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/failure_question.h"
#include "ui/message_builder.h"

// Testing name[0] first keeps an empty name from being read past its end. "C:song.mp3" counts as
// full too, while "\Music" does not.
static bool IsFullPath(const char* name) { return (name[0] && name[1] == ':') || (name[0] == '\\' && name[1] == '\\'); }

// Tries the named source folder, or the current directory through LocalFullPath, and falls back to
// the other panel's folder. The fallback path is not checked for existence, so a missing file
// shows up only when it is used.
String SourceFolder::PathOf(const char* fileName) {
    String inNamed = named && !IsFullPath(fileName) ? JoinPath(String(named), fileName) : String(fileName);
    String full;
    if (LocalFullPath(inNamed, full) && LocalExists(full)) return full;
    return OtherFolder() + fileName;
}

// The flag, not the text, records that the host was asked, so an empty answer is remembered as
// well.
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

// The time stays zero when the attributes cannot be read; the size is the one noted when the step
// was made.
FileFacts FactsOf(const PutStep& step) {
    FileFacts facts = {step.size, {}};
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (LocalAttributeData(step.path, data)) facts.lastWrite = data.ftLastWriteTime;
    return facts;
}

PutSteps::PutSteps(int itemCount, int titleId, bool silent)
    : steps(16), files(0), totalSize(0), left(static_cast<bool*>(MemAlloc(itemCount + 1))), titleId(titleId),
      silent(silent) {}

PutSteps::~PutSteps() { MemFree(left); }

// A link (junction or symbolic link) to a folder leads out of what the user
// chose: a move would erase the files behind it.
static bool FolderLink(DWORD attributes) {
    const DWORD link = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    // Both bits must be set: a plain folder has 0x10 of the 0x410 and fails, and so does a link to
    // a file, which is then added as a file.
    return (attributes & link) == link;
}

void PutSteps::AddItem(const PanelItem& item, int index, SourceFolder& source) {
    const char* fileName = item.name.Data();
    int before = steps.count;
    String path = source.PathOf(fileName);
    // Set before anything is added, because Shown cuts this path off the front of every path below
    // it.
    itemName = item.name;
    itemPath = path;
    // Must come before the plain directory test, which a folder link would pass too.
    if (FolderLink(item.attributes))
        Tell(MFolderIsLink, path, nullptr);
    else if (item.attributes & FILE_ATTRIBUTE_DIRECTORY)
        AddFolder(path, index);
    else
        AddFile(path, fileName, item.size, index);
    // Compares counts rather than results, since a folder left incomplete may still have steps.
    // Only an item that gained none is marked here.
    if (steps.count > before)
        steps.At(steps.count - 1)->last = true;
    else
        MarkLeft(index);
}

bool PutSteps::AnyLeft(int itemCount) const {
    for (int i = 0; i < itemCount; ++i)
        if (Left(i)) return true;
    return false;
}

// An empty range gives true, so a folder that holds nothing counts as done.
bool PutSteps::DoneBetween(int first, int end) const {
    for (int i = first; i < end; ++i)
        if (!steps.At(i)->done) return false;
    return true;
}

// The player's sizes are 32-bit: a larger file would be stored cut short.
static const ULONGLONG LARGEST_FILE = 0xFFFFFFFFu;

bool PutSteps::AddFile(const String& path, const String& name, ULONGLONG size, int item) {
    // 4294967295 bytes still pass; one byte more would become 0 in the cast to unsigned below.
    if (size > LARGEST_FILE) {
        char digits[32], line[160];
        FormatDecimal(digits, sizeof digits, size);
        FormatText(line, sizeof line, GetMsg(MFileSizeBytes), digits);
        Tell(MFileTooLarge, path, line);
        MarkLeft(item);
        return false;
    }
    // The parentheses zero the numbers and flags, so folder, last and done start false.
    PutStep* step = new PutStep();
    if (!step) {
        MarkLeft(item);
        return false;
    }
    step->path = path;
    step->name = name;
    step->shown = Shown(path);
    step->size = static_cast<unsigned>(size);
    step->item = item;
    steps.Add(step);
    ++files;
    // The sum is 64-bit and may pass the limit that holds for a single file.
    totalSize += size;
    return true;
}

// With the item "Album" at "C:\Music\Album", the path "C:\Music\Album\01.mp3" is shown as
// "Album\01.mp3". For an item that is itself a file nothing remains after the cut, which leaves
// its name. The length test keeps memcmp within the shorter path.
String PutSteps::Shown(const String& path) const {
    if (path.Length() < itemPath.Length() || memcmp(path.Data(), itemPath.Data(), itemPath.Length()) != 0) return path;
    return itemName + (path.Data() + itemPath.Length());
}

namespace {

// One entry of a folder, with the key it is sorted by.
struct FolderEntry {
    String name;
    ULONGLONG size;
    DWORD attributes;
    bool folder;
    NameKey key;
};

// a and b are indexes into the entries passed as context; the entries themselves never move.
int CompareEntries(int a, int b, const void* context) {
    const PtrArray<FolderEntry>& entries = *static_cast<const PtrArray<FolderEntry>*>(context);
    return CompareNatural(entries.At(a)->key, entries.At(b)->key);
}

// The folder's entries but "." and ".."; false when it cannot be read.
bool ReadFolder(const String& path, PtrArray<FolderEntry>& entries, DWORD& error) {
    LocalFind find(JoinPath(path, "*"));
    if (!find.Found()) {
        error = find.Error();
        return false;
    }
    for (; find.Found(); find.Next()) {
        if (find.IsDots()) continue;
        FolderEntry* entry = new FolderEntry();
        if (!entry) continue;
        entry->name = find.Name();
        entry->size = find.Size();
        entry->attributes = find.Attributes();
        entry->folder = (entry->attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Built once per entry here, so that the sort need not derive it again at each comparison.
        entry->key.Set(entry->name.Data(), entry->name.Length(), TextCodePage());
        entries.Add(entry);
    }
    return true;
}

// The entries of one kind, files or folders, in natural name order; null
// when the heap refused the block.
int* SortedOfKind(const PtrArray<FolderEntry>& entries, bool folders, int& count) {
    // The caller frees the block; the extra element keeps the request above zero bytes for an
    // empty folder.
    int* order = static_cast<int*>(MemAlloc((entries.count + 1) * sizeof(int)));
    count = 0;
    if (!order) return nullptr;
    for (int i = 0; i < entries.count; ++i)
        if (entries.At(i)->folder == folders) order[count++] = i;
    SortIndexes(order, count, CompareEntries, &entries);
    return order;
}

}  // namespace

// True when everything the folder holds got a step.
bool PutSteps::AddFolder(const String& path, int item) {
    PtrArray<FolderEntry> entries(16);
    DWORD error = 0;
    if (!ReadFolder(path, entries, error)) {
        Tell(MFolderUnreadable, path, SystemErrorText(error).Data());
        MarkLeft(item);
        return false;
    }
    // Taken before anything is added, so the range from here to the closing step also covers the
    // steps of sub-folders.
    int first = steps.count;
    bool whole = true;
    // The first pass takes the files, the second the sub-folders.
    for (int folders = 0; folders < 2; ++folders) {
        int count;
        int* order = SortedOfKind(entries, folders != 0, count);
        // count is 0 in this case, so the loop below does not touch the null order.
        if (!order) {
            MarkLeft(item);
            whole = false;
        }
        for (int k = 0; k < count; ++k) {
            const FolderEntry* entry = entries.At(order[k]);
            String entryPath = JoinPath(path, entry->name);
            if (FolderLink(entry->attributes)) {
                Tell(MFolderIsLink, entryPath, nullptr);
                MarkLeft(item);
                whole = false;
            } else if (entry->folder) {
                // The call stands before "&& whole": the other way round, one omission would stop
                // all later sub-folders from being added.
                whole = AddFolder(entryPath, item) && whole;
            } else {
                whole = AddFile(entryPath, entry->name, entry->size, item) && whole;
            }
        }
        MemFree(order);
    }
    // Added after the contents, so inner folders close before outer ones. A folder with a.mp3 and
    // a sub-folder holding b.mp3 gives step 0 for a.mp3, 1 for b.mp3, 2 closing the sub-folder
    // with first 1, and 3 closing the outer one with first 0.
    PutStep* end = new PutStep();
    if (!end) return false;
    end->path = path;
    end->size = 0;
    end->item = item;
    end->folder = true;
    end->first = first;
    end->whole = whole;
    steps.Add(end);
    return whole;
}

void PutSteps::Tell(int textId, const String& path, const char* detail) {
    if (silent) return;
    MessageBuilder box(BOX_KIND_LEFT_OUT, BOX_WARNING, "Failure");
    box.AddLine(titleId);
    box.AddLine(textId);
    box.AddLine(path.Data());
    if (detail) box.AddLine(detail);
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, -1);
}
