// Formatting one memory of the player.
#pragma once

class DevicePanel;

void FormatMemory(DevicePanel& panel, int memory);
