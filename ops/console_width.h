#pragma once

// The console window's width in columns, for cutting names in dialogs.
int ConsoleWidth();
