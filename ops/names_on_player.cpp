/*
 * Answers which names are in use on the player while a put runs, leaving the panel's listing
 * itself unchanged. Stored and Erased record each change, and Find, on which FreeName relies,
 * looks through the stored files before the listing.
 */
#include "ops/names_on_player.h"

#include "device/device_panel.h"
#include "ops/local_names.h"

NamesOnPlayer::NamesOnPlayer(const DevicePanel* panel) : panel(panel), stored(16), erased(16) {
    // Erased entries still belong to the panel's listing, so this array must not delete them.
    erased.ownsItems = false;
}

static bool Holds(const PtrArray<DeviceEntry>& entries, const DeviceEntry* entry) {
    for (int i = 0; i < entries.count; ++i)
        if (entries.At(i) == entry) return true;
    return false;
}

DeviceEntry* NamesOnPlayer::Find(const char* name) const {
    const char* wanted = NamePart(name);
    for (int i = stored.count - 1; i >= 0; --i)
        if (stored.At(i) && stored.At(i)->Name.Equals(wanted)) return stored.At(i);
    for (int i = 0; i < panel->Entries.count; ++i) {
        DeviceEntry* entry = panel->Entries.At(i);
        // Erased files are told by pointer, so another listed entry of the same name is still
        // found.
        if (entry->Name.Equals(wanted) && !Holds(erased, entry)) return entry;
    }
    return nullptr;
}

bool NamesOnPlayer::StoredHere(const DeviceEntry* entry) const { return Holds(stored, entry); }

String NamesOnPlayer::FreeName(const char* name) const {
    String wanted(NamePart(name));
    for (int n = 2;; ++n) {
        String numbered = NumberedName(wanted, n);
        if (!Find(numbered.Data())) return numbered;
    }
}

void NamesOnPlayer::Stored(DeviceEntry* entry) {
    int before = stored.count;
    stored.Add(entry);
    if (stored.count == before) delete entry;
}

void NamesOnPlayer::Erased(DeviceEntry* entry) {
    for (int i = 0; i < stored.count; ++i) {
        if (stored.At(i) != entry) continue;
        delete entry;
        // The slot is emptied, not removed, so the deleted entry is not reached again; Find passes
        // over null slots.
        stored.Items()[i] = nullptr;
        return;
    }
    erased.Add(entry);
}
