#pragma once

class DevicePanel;

// The plugins-menu commands; the new panel for the open command, else none.
DevicePanel* PluginsMenu();
