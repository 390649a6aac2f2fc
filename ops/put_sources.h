// What a put stores, in order: the items' plain files where they stand, and
// for a folder every file inside it, sub-folders too, flattened as the
// player has no folders. A folder's own files come in natural name order,
// then its sub-folders in the same order, so that an album plays in track
// order. After its files each folder has a step of its own, where a move
// removes it once everything in it has gone. A link to a folder elsewhere
// is not entered, and a file of 4 GB or more, which the player cannot
// hold, is left out; both are named in a warning.
#pragma once

#include "core/arrays.h"
#include "core/string.h"
#include "host/panel_item.h"
#include "ops/overwrite_question.h"

class DevicePanel;

// Where the items' files are. A host names the source folder, or makes it
// the current directory before the call, and a name may come as a full
// path; the other panel's folder is asked for (once) only for a name that
// the source folder does not hold.
class SourceFolder {
public:
    // folder: the source folder the host named; null for the current directory.
    SourceFolder(DevicePanel* panel, const char* folder) : panel(panel), named(folder), otherKnown(false) {}
    String PathOf(const char* fileName);

private:
    const String& OtherFolder();

    DevicePanel* panel;
    const char* named;
    String other;
    bool otherKnown;
};

struct PutStep {
    String path;  // the local file or folder, full
    String name;  // the file's name as the put names it
    String shown; // as the user chose it: the item's name, and the path below it
    unsigned size;
    int item;     // the host's item it comes from
    bool folder;  // the end of a folder
    bool last;    // the item's last step
    bool done;    // set by the put: stored (and moved), or the folder removed
    // The end of a folder: its first step, and whether everything it holds
    // got a step (no link, unreadable folder or oversized file left out).
    int first;
    bool whole;
};

// What the overwrite question tells of a step's local file.
FileFacts FactsOf(const PutStep& step);

class PutSteps {
public:
    // titleId: the operation's title, for the message about a folder that
    // cannot be read; silent: no such message.
    PutSteps(int itemCount, int titleId, bool silent);
    ~PutSteps();
    PutSteps(const PutSteps&) = delete;
    PutSteps& operator=(const PutSteps&) = delete;

    void AddItem(const PanelItem& item, int index, SourceFolder& source);

    // An item something of which is not stored (or not read) keeps its
    // selection; with no room for the marks every item keeps it.
    void MarkLeft(int item) {
        if (left) left[item] = true;
    }
    bool Left(int item) const { return !left || left[item]; }
    bool AnyLeft(int itemCount) const;

    // Whether steps first..end-1 were all done.
    bool DoneBetween(int first, int end) const;

    PtrArray<PutStep> steps;
    int files;
    ULONGLONG totalSize;

private:
    bool AddFile(const String& path, const String& name, ULONGLONG size, int item);
    String Shown(const String& path) const;
    bool AddFolder(const String& path, int item);
    void Tell(int textId, const String& path, const char* detail);


    // The item being added: its name and its full path.
    String itemName;
    String itemPath;
    bool* left;
    int titleId;
    bool silent;
};
