// Moving files of one memory in the player's playing order: one file by the
// move keys, the whole memory through the Arrange menu.
#pragma once

class DevicePanel;

void ChangePlayingOrder(DevicePanel& panel, int memory);
