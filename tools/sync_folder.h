// Making one memory of the player match a folder of this computer: what is
// missing copied, what the folder does not have kept, fetched or removed as
// the user says, and the memory then playing in the folder's order.
#pragma once

class DevicePanel;
struct SyncSource;

// True when the memory matches the source at the end: it already did, or
// the plan was carried out whole.
bool MakePlayerMatch(DevicePanel& panel, const SyncSource& source, int memory);
