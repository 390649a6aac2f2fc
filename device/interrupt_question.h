// FAR's own habit on Esc during an operation: where the host's
// Confirmations have "Interrupt operation" on, the user is asked first.
#pragma once

// True when the user wants the operation stopped. Asks nothing when the
// host's setting is off; answered with Esc, the operation goes on.
bool ConfirmInterrupt(bool ask);
