#pragma once

// The configuration dialog; TRUE when new settings were stored.
int RunConfigureDialog();
