#include "host/far_confirmations.h"

#include "host/host_services.h"

// The earliest build whose published interface is known to report the
// settings (1.70 beta 5); the command came between builds 952 and 1282.
// A host without it answers 0, which would read as "ask for nothing".
enum : DWORD { FAR_1_70 = 0x0146, FIRST_CONFIRMATIONS_BUILD = 1634 };

static bool HostReportsConfirmations() {
    if (!HostServices.AdvControl) return false;
    DWORD version =
        static_cast<DWORD>(HostServices.AdvControl(HostServices.ModuleNumber, ACTL_GETFARVERSION, nullptr));
    if (LOWORD(version) != FAR_1_70) return LOWORD(version) > FAR_1_70;
    return HIWORD(version) >= FIRST_CONFIRMATIONS_BUILD;
}

bool FarConfirms(DWORD confirmation) {
    if (!HostReportsConfirmations()) return true;
    DWORD settings =
        static_cast<DWORD>(HostServices.AdvControl(HostServices.ModuleNumber, ACTL_GETCONFIRMATIONS, nullptr));
    return (settings & confirmation) != 0;
}
