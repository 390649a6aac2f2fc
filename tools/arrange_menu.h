// The Arrange menu of the playing-order menu: one memory's order at once.
#pragma once

class DevicePanel;

// Shows the menu and carries out the choice. After an arrangement the
// listing has been re-read; after Esc or a saved playlist it is unchanged.
void ArrangeMemory(DevicePanel* panel, int memory);
